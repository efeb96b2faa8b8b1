/*
 * Checks how skeleton JSON is read into SkeletonData, and which files are refused and with what
 * message. Most tests take the shared figure's JSON, edit a copy of it, and pass it through read,
 * which turns it back into text for readSkeletonData. Region geometry uses a much smaller skeleton
 * with one bone, one slot and one region, so its corners can be worked out by hand. The refusal
 * tests share expectFailures, which applies one edit at a time and looks for a phrase in the
 * error. One test goes further and plays an animation, to see two-colour keys reach a slot.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "tests/platform/skeleton/TestFigure.h"

namespace {

namespace sk = pf::skeleton;
using Json = nlohmann::ordered_json;

using skeleton_fixture::figureAtlas;

// Goes through text on purpose, so the tests cover parsing as well as the reading of the tree. The
// name "test.json" is what the failure tests later look for in the messages.
pf::Result<std::shared_ptr<const sk::SkeletonData>> read(const Json& j, std::shared_ptr<const sk::Atlas> atlas,
                                                         float scale = 1) {
  return sk::readSkeletonData(j.dump(), std::move(atlas), scale, "test.json");
}

TEST(SkeletonData, ReadsTheFigure) {
  auto r = read(skeleton_fixture::figureJson(), figureAtlas());
  ASSERT_TRUE(r) << r.error();
  // A reference into the data that r shares ownership of, so r has to outlive d.
  const sk::SkeletonData& d = *r.value();
  EXPECT_EQ(d.version, "3.8.99");
  EXPECT_FLOAT_EQ(d.height, 200);
  ASSERT_EQ(d.bones.size(), 8u);
  EXPECT_EQ(d.bones[0].name, "root");
  EXPECT_EQ(d.bones[0].parent, -1);
  // Bones refer to their parent by index into the same list, so the parent can be compared
  // directly with what findBone returns.
  EXPECT_EQ(d.bones[static_cast<size_t>(d.findBone("head"))].parent, d.findBone("torso"));
  EXPECT_FLOAT_EQ(d.bones[static_cast<size_t>(d.findBone("hip"))].y, 64);

  // Skins and animations keep the file's order: the first one is the fallback.
  ASSERT_EQ(d.skins.size(), 3u);
  EXPECT_EQ(d.skins[0].name, "default");
  EXPECT_EQ(d.skins[2].name, "blue");
  EXPECT_EQ(d.defaultSkin, 0);
  ASSERT_EQ(d.animations.size(), 4u);
  const char* names[] = {"idle", "walk", "talk", "beat"};
  const float durations[] = {1, 0.8f, 0.3f, 1};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(d.animations[i].name, names[i]);
    EXPECT_FLOAT_EQ(d.animations[i].duration, durations[i]);
  }

  // The hair slot's two attachments; the bounding box draws nothing and is left out.
  const int hair = d.findSlot("hair");
  // Slots hold an attachment's name as an index into the names list. The skin lookups below take
  // the same kind of index, together with the slot's index, and give an index into attachments, or
  // a negative number when there is none.
  EXPECT_EQ(d.names[static_cast<size_t>(d.slots[static_cast<size_t>(hair)].attachmentName)], "hair1");
  EXPECT_GE(d.skins[0].find(hair, d.findName("hair1")), 0);
  EXPECT_GE(d.skins[0].find(hair, d.findName("hair2")), 0);
  EXPECT_EQ(d.findName("mouth-hitbox"), -1);
  const int body = d.findSlot("body");
  const int red = d.skins[1].find(body, d.findName("body"));
  ASSERT_GE(red, 0);
  // The attachment is called "body" in the skin but draws "body-red": the name is what slots and
  // keys ask for, the path is what gets drawn.
  EXPECT_EQ(d.attachments[static_cast<size_t>(red)].path, "body-red");

  // Events: definitions, and a key that overrides one value.
  const int step = d.findEvent("step");
  ASSERT_GE(step, 0);
  // The definition says 3, while the first key of beat carries 7, so a key's own value must win
  // without changing the definition.
  EXPECT_EQ(d.events[static_cast<size_t>(step)].intValue, 3);
  const sk::Animation* beat = d.findAnimation("beat");
  ASSERT_EQ(beat->events.size(), 4u);
  EXPECT_EQ(beat->events[0].intValue, 7);
  EXPECT_FLOAT_EQ(beat->events[0].floatValue, 0.5f);
  EXPECT_EQ(beat->events[0].stringValue, "left");
  EXPECT_FLOAT_EQ(beat->events[3].time, 1);
  // Draw order: armL (setup index 2) moves two places forward.
  ASSERT_EQ(beat->drawOrder.orders.size(), 1u);
  // Each entry is the slot drawn at that place. Slot 2 goes from place 2 to place 4, and slots 3
  // and 4 each move down one to fill the gap.
  EXPECT_EQ(beat->drawOrder.orders[0], (std::vector<int>{0, 1, 3, 4, 2, 5, 6, 7}));
}

/// One region, packed 20 x 10 from a 40 x 20 image, 5 from its left and 4 from its bottom.
std::shared_ptr<const sk::Atlas> oneRegion(bool rotate) {
  // The size is written as 20, 10 in both cases, because an atlas gives it as it was before
  // turning. Turned, the region covers x 10 to 20 and y 20 to 40, which still fits the 100 x 50
  // page.
  const std::string text = std::string("p.png\nsize: 100, 50\nr\n  rotate: ") + (rotate ? "true" : "false") +
                           "\n  xy: 10, 20\n  size: 20, 10\n  orig: 40, 20\n  offset: 5, 4\n";
  auto a = sk::parseAtlas(text, "one.atlas");
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so cannot be
  // used in a function that returns one.
  EXPECT_TRUE(a) << a.error();
  return std::make_shared<sk::Atlas>(std::move(a.value()));
}

// The smallest skeleton that shows one region: a root bone at the origin, so bone space needs no
// further transform, and a slot showing attachment "a". The 80 x 40 size is twice the region's
// original 40 x 20.
Json oneAttachment(float rotation = 0) {
  Json j;
  // Json::array spells out that this is a list, since nlohmann otherwise decides between array and
  // object from the shape of the braces.
  j["bones"] = Json::array({{{"name", "root"}}});
  j["slots"] = Json::array({{{"name", "s"}, {"bone", "root"}, {"attachment", "a"}}});
  // The path "r" names the atlas region. Without it there would be nothing to link attachment "a"
  // to that region.
  Json att = {{"path", "r"}, {"x", 1}, {"y", 2}, {"width", 80}, {"height", 40}};
  // Left out when zero, so the plain cases also cover a file with no rotation field.
  if (rotation != 0) att["rotation"] = rotation;
  j["skins"] = Json::array({{{"name", "default"}, {"attachments", {{"s", {{"a", att}}}}}}});
  return j;
}

void expectNear(pf::Vec2 p, float x, float y) {
  EXPECT_NEAR(p.x, x, 1e-4) << "x";
  EXPECT_NEAR(p.y, y, 1e-4) << "y";
}

// Follows one trimmed region from atlas pixels to its quad. Corners and uvs run in the same order,
// starting at the top-left of the region on the page, so corner i must be drawn with uv i. Bone
// space has y pointing up, while the page has y pointing down.
TEST(SkeletonData, RegionQuadInBoneSpace) {
  // Twice the image's size: k = 2. left = -40 + 5*2 = -30, right = -30 + 20*2 = 10,
  // bottom = -20 + 4*2 = -12, top = -12 + 10*2 = 8; then moved by (1, 2).
  auto plain = read(oneAttachment(), oneRegion(false));
  ASSERT_TRUE(plain) << plain.error();
  const sk::RegionAttachment& a = plain.value()->attachments[0];
  expectNear(a.corners[0], -29, 10);  // page top-left = image top-left
  expectNear(a.corners[1], 11, 10);
  expectNear(a.corners[2], 11, -10);
  expectNear(a.corners[3], -29, -10);
  // Pixels over page size: 10 / 100 = 0.1 and 20 / 50 = 0.4 at the top-left, 30 / 100 = 0.3 and 30
  // / 50 = 0.6 at the bottom-right. src keeps the same rectangle in pixels.
  expectNear(a.uvs[0], 0.1f, 0.4f);
  expectNear(a.uvs[2], 0.3f, 0.6f);
  EXPECT_FLOAT_EQ(a.src.xMin, 10);
  EXPECT_FLOAT_EQ(a.src.yMax, 30);

  // Stored turned a quarter counter-clockwise: the page's top-left holds the image's top-right.
  auto turned = read(oneAttachment(), oneRegion(true));
  ASSERT_TRUE(turned) << turned.error();
  const sk::RegionAttachment& t = turned.value()->attachments[0];
  // The same four points as above, beginning one corner later. Only the pairing with the page
  // changes, so the picture still stands upright on the bone.
  expectNear(t.corners[0], 11, 10);
  expectNear(t.corners[1], 11, -10);
  expectNear(t.corners[2], -29, -10);
  expectNear(t.corners[3], -29, 10);
  EXPECT_FLOAT_EQ(t.src.width(), 10);  // 10 wide and 20 tall on the page
  EXPECT_FLOAT_EQ(t.src.height(), 20);

  // The attachment's rotation turns the quad about its bone, after its own offset.
  auto rotated = read(oneAttachment(90), oneRegion(false));
  ASSERT_TRUE(rotated) << rotated.error();
  // Before turning, the top-left is at (-30, 8) from the attachment's own point. A quarter turn
  // takes (x, y) to (-y, x), which gives (-8, -30), and then the position (1, 2) is added.
  expectNear(rotated.value()->attachments[0].corners[0], 1 - 8, 2 - 30);

  // Read at half scale: positions and sizes halve.
  auto half = read(oneAttachment(), oneRegion(false), 0.5f);
  ASSERT_TRUE(half) << half.error();
  expectNear(half.value()->attachments[0].corners[0], -14.5f, 5);
}

// Rewrites the figure in the older layout and expects the same skins and the same curve as from
// the newer one.
TEST(SkeletonData, ReadsTheOlderSkinsObjectAndArrayCurves) {
  Json j = skeleton_fixture::figureJson();
  // The older layout maps each skin's name straight to its attachments. ordered_json keeps the
  // order of insertion; sorted keys would put "default" and not "red" at index 1 below.
  Json skins = Json::object();
  for (const auto& s : j["skins"]) skins[s["name"].get<std::string>()] = s["attachments"];
  j["skins"] = skins;
  // 3.7 writes the curve as [cx1, cy1, cx2, cy2].
  j["animations"]["idle"]["bones"]["hip"]["translate"][1].erase("c3");
  j["animations"]["idle"]["bones"]["hip"]["translate"][1]["curve"] = Json::array({0.25, 0, 0.75, 1});
  j["skeleton"]["spine"] = "3.7.94";
  auto older = read(j, figureAtlas());
  auto newer = read(skeleton_fixture::figureJson(), figureAtlas());
  ASSERT_TRUE(older) << older.error();
  ASSERT_TRUE(newer) << newer.error();
  ASSERT_EQ(older.value()->skins.size(), 3u);
  EXPECT_EQ(older.value()->skins[1].name, "red");
  EXPECT_EQ(older.value()->skins[1].attachments.size(), 1u);
  // The curve of the second key in idle's first timeline, which is the key edited above.
  const sk::Curve& c7 = older.value()->animations[0].curves[0].curves[1];
  const sk::Curve& c8 = newer.value()->animations[0].curves[0].curves[1];
  EXPECT_EQ(c7.type, sk::Curve::Type::Bezier);
  EXPECT_FLOAT_EQ(c7.cx1, c8.cx1);
  EXPECT_FLOAT_EQ(c7.cy1, c8.cy1);
  EXPECT_FLOAT_EQ(c7.cx2, c8.cx2);
  EXPECT_FLOAT_EQ(c7.cy2, c8.cy2);
}

/// A change to the figure's JSON that must fail with a message holding `expected`.
struct BadCase {
  // Label for the trace, so a failure tells which edit caused it.
  const char* what;
  // Edits the copy of the figure's JSON made for this case.
  std::function<void(Json&)> change;
  const char* expected;
};

// Starts again from the unedited figure for each case, so edits never add up and the message must
// come from that one change. Only the atlas is shared.
void expectFailures(std::initializer_list<BadCase> cases) {
  const auto atlas = figureAtlas();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Json j = skeleton_fixture::figureJson();
    c.change(j);
    auto r = read(j, atlas);
    // An ASSERT in a helper leaves the helper alone: the remaining cases of this list are skipped,
    // but the calling test carries on after the call.
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("test.json"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find(c.expected), std::string::npos) << r.error();
  }
}

// Each edit adds one feature the reader refuses, and the message must name it. Refusing the file
// is the point here: dropping the feature quietly would load a figure that looks wrong.
TEST(SkeletonData, UnsupportedFeaturesAreNamed) {
  expectFailures({
      {"mesh", [](Json& j) { j["skins"][0]["attachments"]["head"]["head"]["type"] = "mesh"; }, "\"mesh\""},
      {"linked mesh", [](Json& j) { j["skins"][0]["attachments"]["head"]["head"]["type"] = "linkedmesh"; },
       "\"linkedmesh\""},
      {"clipping",
       [](Json& j) {
         j["skins"][0]["attachments"]["head"]["clip"] = {{"type", "clipping"}};
       },
       "\"clipping\""},
      {"path attachment",
       [](Json& j) {
         j["skins"][0]["attachments"]["head"]["p"] = {{"type", "path"}};
       },
       "\"path\""},
      {"ik",
       [](Json& j) {
         j["ik"] = Json::array({{{"name", "k"}}});
       },
       "inverse kinematics"},
      {"transform",
       [](Json& j) {
         j["transform"] = Json::array({{{"name", "t"}}});
       },
       "transform constraints"},
      {"path constraint",
       [](Json& j) {
         j["path"] = Json::array({{{"name", "p"}}});
       },
       "path constraints"},
      {"physics",
       [](Json& j) {
         j["physics"] = Json::array({{{"name", "p"}}});
       },
       "physics"},
      {"deform keys",
       [](Json& j) {
         // The deform block holds no keys at all; its presence is enough for a refusal.
         j["animations"]["walk"]["deform"] = {{"default", Json::object()}};
       },
       "deform"},
      {"ik keys",
       [](Json& j) {
         // The figure gets no ik constraint here, so the keys have to be noticed on their own.
         j["animations"]["walk"]["ik"] = {{"k", Json::array()}};
       },
       "inverse kinematics keys"},
      {"4.x version", [](Json& j) { j["skeleton"]["spine"] = "4.1.17"; }, "4.x"},
      {"4.x timeline",
       [](Json& j) {
         j["animations"]["walk"]["bones"]["hip"]["translatex"] = Json::array({{{"value", 1}}});
       },
       "4.x"},
      {"4.x rotate value",
       [](Json& j) {
         // The timeline's name is one the reader knows, so the "value" field in the key is what
         // gives the newer format away.
         j["animations"]["walk"]["bones"]["hip"]["rotate"] = Json::array({{{"value", 1}}});
       },
       "4.x"},
      {"4.x colour",
       [](Json& j) {
         j["animations"]["walk"]["slots"]["head"]["rgba"] = Json::array({{{"color", "ffffffff"}}});
       },
       "4.x"},
      {"noScale", [](Json& j) { j["bones"][3]["transform"] = "noScale"; }, "transform mode \"noScale\""},
      {"skin bone", [](Json& j) { j["bones"][7]["skin"] = true; }, "skin bone"},
      {"skin constraints", [](Json& j) { j["skins"][1]["bones"] = Json::array({"legL"}); }, "skin bones"},
  });
}

// Problems are gathered over the whole file and reported together, grouped by feature. Each group
// names the first place it was found and counts the others, so three mesh attachments read as one
// name "and 2 more".
TEST(SkeletonData, OneRefusalNamesEveryUnsupportedFeatureOfTheFile) {
  Json j = skeleton_fixture::figureJson();
  j["skins"][0]["attachments"]["head"]["head"]["type"] = "mesh";
  j["skins"][0]["attachments"]["hair"]["hair1"]["type"] = "mesh";
  j["skins"][0]["attachments"]["hair"]["hair2"]["type"] = "mesh";
  j["ik"] = Json::array({{{"name", "k"}}});
  j["bones"][3]["transform"] = "noScale";
  j["animations"]["walk"]["deform"] = {{"default", Json::object()}};
  // Added after walk's, yet the message names idle first, because animations are visited in the
  // file's order and not in the order of these edits.
  j["animations"]["idle"]["deform"] = {{"default", Json::object()}};
  auto r = read(j, figureAtlas());
  ASSERT_FALSE(r);
  // Compares the whole text, so the order of the groups, the quoting and the counts are all fixed
  // by this test.
  EXPECT_EQ(r.error(),
            "test.json: uses what this runtime does not support: inverse kinematics constraints (ik); bones with "
            "transform mode \"noScale\" (bone \"head\"); attachments of type \"mesh\" (attachment \"head\" (skin "
            "\"default\", slot \"head\"), and 2 more); mesh deform keys (deform) (animation \"idle\", and 1 more)");
}

TEST(SkeletonData, BlendModesAndTheTwoColourTintAreRead) {
  Json j = skeleton_fixture::figureJson();
  j["slots"][3]["blend"] = "additive";
  j["slots"][5]["blend"] = "multiply";
  j["slots"][6]["blend"] = "screen";
  j["slots"][6]["dark"] = "406080";
  Json light = {{"light", "ff000080"}, {"dark", "00ff00"}};
  Json dark = {{"time", 1}, {"light", "0000ffff"}, {"dark", "0000ff"}};
  // The first key has no time and so counts as 0; the second is at 1. Neither gives a curve, so
  // the colours between them change linearly.
  j["animations"]["idle"]["slots"]["hair"]["twoColor"] = Json::array({light, dark});
  const auto data = skeleton_fixture::readSkeleton(j, figureAtlas());
  ASSERT_TRUE(data);
  // Looks slots up by name, while the edits above went by index: 3 is body, 5 is head and 6 is
  // hair. legL was not edited and shows the default.
  const auto blend = [&](const char* slot) { return data->slots[static_cast<size_t>(data->findSlot(slot))].blend; };
  EXPECT_EQ(blend("body"), pf::BlendMode::Additive);
  EXPECT_EQ(blend("head"), pf::BlendMode::Multiply);
  EXPECT_EQ(blend("hair"), pf::BlendMode::Screen);
  EXPECT_EQ(blend("legL"), pf::BlendMode::Normal);
  const sk::SlotData& hair = data->slots[static_cast<size_t>(data->findSlot("hair"))];
  EXPECT_EQ(hair.dark, pf::Color::rgb255(0x40, 0x60, 0x80));
  EXPECT_EQ(data->slots[0].dark, pf::Color::rgb255(0, 0, 0));  // none: black, which tints nothing

  // Halfway through the keys, both colours are halfway; the setup pose puts both back.
  sk::Skeleton skeleton(data);
  sk::AnimationState state(std::make_shared<sk::AnimationStateData>(data));
  state.setAnimation(0, "idle", true);
  // update only moves the track's time on; the slot's colours change when apply writes the pose
  // into the skeleton.
  state.update(0.5f);
  state.apply(skeleton);
  // A reference to the live slot, so the checks after the reset see the new values without another
  // lookup.
  const sk::Slot& shown = *skeleton.findSlot("hair");
  EXPECT_NEAR(shown.color.r, 0.5f, 1e-3);
  EXPECT_NEAR(shown.color.b, 0.5f, 1e-3);
  // Alpha runs from 80 hex, which is 128 / 255 or about 0.502, to 1, so halfway it is about 0.751.
  EXPECT_NEAR(shown.color.a, (128 / 255.f + 1) / 2, 1e-3);
  EXPECT_NEAR(shown.dark.g, 0.5f, 1e-3);
  EXPECT_NEAR(shown.dark.b, 0.5f, 1e-3);
  skeleton.setSlotsToSetupPose();
  EXPECT_EQ(shown.dark, hair.dark);
}

// Unlike the unsupported features, these files are broken in themselves: missing parts, wrong
// types, references to nothing, keys out of order or numbers out of range. The message must say
// what is wrong, not only that reading failed.
TEST(SkeletonData, MalformedFilesAreClearErrors) {
  expectFailures({
      {"no bones", [](Json& j) { j.erase("bones"); }, "no bones"},
      {"parent after child", [](Json& j) { j["bones"][1]["parent"] = "legR"; }, "not defined before it"},
      {"bone name a number", [](Json& j) { j["bones"][1]["name"] = 5; }, "name must be a string"},
      {"bone twice", [](Json& j) { j["bones"][2]["name"] = "hip"; }, "defined twice"},
      {"x a string", [](Json& j) { j["bones"][1]["x"] = "ten"; }, "x must be a number"},
      {"slot on no bone", [](Json& j) { j["slots"][0]["bone"] = "tail"; }, "bone \"tail\" is not defined"},
      {"bad colour", [](Json& j) { j["slots"][0]["color"] = "fffz0000"; }, "RRGGBBAA"},
      {"bad dark colour", [](Json& j) { j["slots"][0]["dark"] = "dark"; }, "dark \"dark\" is not an RRGGBB colour"},
      {"unknown blend mode", [](Json& j) { j["slots"][0]["blend"] = "overlay"; }, "unknown blend mode \"overlay\""},
      {"skin of no slot", [](Json& j) { j["skins"][0]["attachments"]["tail"] = Json::object(); }, "no such slot"},
      {"region not in atlas", [](Json& j) { j["skins"][0]["attachments"]["head"]["head"]["path"] = "face"; },
       "region \"face\""},
      {"unknown type", [](Json& j) { j["skins"][0]["attachments"]["head"]["head"]["type"] = "sprite"; },
       "unknown attachment type"},
      {"keys out of order", [](Json& j) { j["animations"]["walk"]["bones"]["legL"]["rotate"][2]["time"] = 0.1; },
       "not in time order"},
      {"negative time", [](Json& j) { j["animations"]["walk"]["bones"]["legL"]["rotate"][0]["time"] = -1; },
       "negative time"},
      {"keys not an array", [](Json& j) { j["animations"]["walk"]["bones"]["legL"]["rotate"] = 5; }, "array of keys"},
      {"unknown bone timeline", [](Json& j) { j["animations"]["walk"]["bones"]["legL"]["wobble"] = Json::array(); },
       "unknown bone timeline"},
      {"timeline of no bone", [](Json& j) { j["animations"]["walk"]["bones"]["tail"] = Json::object(); },
       "no such bone"},
      {"bad curve", [](Json& j) { j["animations"]["walk"]["bones"]["legL"]["rotate"][0]["curve"] = "wobbly"; },
       "unknown curve"},
      {"short curve array",
       [](Json& j) {
         j["animations"]["walk"]["bones"]["legL"]["rotate"][0]["curve"] = {1, 2};
       },
       "four numbers"},
      {"undefined event", [](Json& j) { j["animations"]["beat"]["events"][1]["name"] = "boom"; },
       "event \"boom\" is not defined"},
      {"draw order off the end", [](Json& j) { j["animations"]["beat"]["drawOrder"][0]["offsets"][0]["offset"] = 9; },
       "draw order"},
      {"draw order collision",
       [](Json& j) {
         // legL moves one place forward onto the place that legR keeps with its offset of 0, so
         // two slots claim the same place.
         j["animations"]["beat"]["drawOrder"][0]["offsets"] =
             Json::array({{{"slot", "legL"}, {"offset", 1}}, {{"slot", "legR"}, {"offset", 0}}});
       },
       "collides"},
      {"skins a number", [](Json& j) { j["skins"] = 3; }, "skins must be"},
      {"animations an array", [](Json& j) { j["animations"] = Json::array(); }, "animations must be an object"},
      {"huge number", [](Json& j) { j["bones"][1]["y"] = 1e300; }, "out of range"},
  });
  const auto atlas = figureAtlas();
  // Most of these are not valid JSON, so they cannot come from a Json tree and skip the read
  // helper. "[1, 2]" does parse, but its top level is not an object.
  for (const char* text : {"", "{", "[1, 2]", "{\"bones\": [}", "nul"}) {
    auto r = sk::readSkeletonData(text, atlas, 1, "broken.json");
    ASSERT_FALSE(r) << text;
    EXPECT_NE(r.error().find("broken.json"), std::string::npos) << r.error();
  }
  // The figure itself is good here, so only the scale of 0 can be the reason for the refusal. It
  // would shrink every position and size to nothing.
  EXPECT_FALSE(read(skeleton_fixture::figureJson(), atlas, 0));
}

}  // namespace
