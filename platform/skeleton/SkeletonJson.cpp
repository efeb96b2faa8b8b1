// Reads skeleton JSON (3.8 layout; 3.7's skins object and array curves too).
//
// Every member is type-checked before use, so a malformed file gives a message naming the
// file and the entry, never an exception escaping or a half-built skeleton. Objects are read
// as ordered JSON: "the first skin" and "the first animation" are the first in the file.

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/base/JsonReader.h"
#include "platform/skeleton/SkeletonData.h"

namespace pf::skeleton {

namespace {

using Json = nlohmann::ordered_json;

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Two hex digits per channel, in either case. Six digits leave alpha at 1: "ff8000" gives 1,
// 128/255, 0, 1. `out` is written only after every digit has parsed, so a failed call leaves it as
// it was.
bool parseHexColor(std::string_view hex, Color& out) {
  if (hex.size() != 8 && hex.size() != 6) return false;
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    int v = 0;
    for (size_t k = 0; k < 2; ++k) {
      const char c = hex[i * 2 + k];
      int d;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
      else
        return false;
      v = v * 16 + d;
    }
    ch[i] = static_cast<float>(v) / 255.f;
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

/// A section that a runtime of region attachments cannot honour: present and not empty.
bool nonEmpty(const Json& obj, const char* key) {
  const auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return false;
  // A bare number, string or boolean counts as content too; only null, [] and {} pass as empty.
  return !(it->is_array() || it->is_object()) || !it->empty();
}

// Builds one SkeletonData in a single pass over the parsed file. Errors take two routes: fail()
// stops at once on a malformed entry, while unsupported() takes a note and lets reading go on, so
// refuseUnsupported() can report everything at the end. Code that calls unsupported() must
// therefore leave the data fit for the sections that follow.
class Reader {
 public:
  Reader(std::shared_ptr<const Atlas> atlas, float scale, std::string_view fileName)
      : atlas_(std::move(atlas)), scale_(scale) {
    data_ = std::make_shared<SkeletonData>();
    data_->fileName = std::string(fileName);
    // Copies the member, because the parameter has already been moved from.
    data_->atlas = atlas_;
  }

  Result<std::shared_ptr<const SkeletonData>> run(std::string_view text) {
    using R = Result<std::shared_ptr<const SkeletonData>>;
    // The scale multiplies each length, so zero, a negative number or NaN is refused before any
    // parsing.
    if (!std::isfinite(scale_) || scale_ <= 0) return R::failure(data_->fileName + ": the read scale must be positive");
    auto root = parseJson<Json>(text, data_->fileName);
    if (!root) return R::failure(root.error());
    return readJson<std::shared_ptr<const SkeletonData>>(data_->fileName, [&] {
      readAll(*root);
      // The move leaves data_ null, so a Reader gives its result once and is not used again.
      return std::shared_ptr<const SkeletonData>(std::move(data_));
    });
  }

 private:
  // Being [[noreturn]], it lets functions such as blendMode() end in a failure without returning a
  // value.
  [[noreturn]] static void fail(std::string_view message) { OrderedJsonReader::fail({}, message); }

  // --- Features this runtime does not read ---
  // They are gathered while the whole file is read, so that one refusal names all of them:
  // whoever fixes the export learns everything at once.

  struct Unsupported {
    std::string feature;  ///< "mesh attachments", "inverse kinematics constraints (ik)"
    std::string first;    ///< Where it first appears.
    int more = 0;         ///< Further places.
  };

  // Features are matched by their exact text, so call sites that mean the same feature must pass
  // the same words. Three mesh attachments become one entry with the first one's place and `more`
  // at 2.
  void unsupported(const std::string& feature, const std::string& where) {
    for (auto& u : unsupported_)
      if (u.feature == feature) {
        ++u.more;
        return;
      }
    unsupported_.push_back({feature, where, 0});
  }

  // Runs last. An entry with two further places reads "feature (first place, and 2 more)"; the
  // top-level constraints carry no place and are listed without brackets.
  void refuseUnsupported() const {
    if (unsupported_.empty()) return;
    std::string list;
    for (const auto& u : unsupported_) {
      if (!list.empty()) list += "; ";
      list += u.feature;
      if (!u.first.empty() || u.more > 0) {
        list += " (" + u.first;
        if (u.more > 0) list += (u.first.empty() ? "" : ", ") + std::string("and ") + std::to_string(u.more) + " more";
        list += ")";
      }
    }
    fail("uses what this runtime does not support: " + list);
  }

  // --- Typed access ---

  float number(const Json& obj, const char* key, float def, const std::string& where) const {
    return static_cast<float>(r_.number(obj, key, def, where));
  }

  /// A number cut to a whole one (the exporter writes integers; older files wrote floats).
  int integer(const Json& obj, const char* key, int def, const std::string& where) const {
    // The cast cuts towards zero: 2.7 gives 2 and -2.7 gives -2.
    return static_cast<int>(number(obj, key, static_cast<float>(def), where));
  }

  // The optional lets callers tell a missing entry from one that is present, as with a bone
  // without a parent or a key without an attachment name.
  std::optional<std::string> string(const Json& obj, const char* key, const std::string& where) const {
    return r_.optionalString(obj, key, where);
  }

  std::string string(const Json& obj, const char* key, const std::string& where, std::string_view def) const {
    return r_.string(obj, key, def, where);
  }

  Color color(const Json& obj, const char* key, const std::string& where) const {
    const auto hex = string(obj, key, where);
    if (!hex) return Color{};
    Color out;
    if (!parseHexColor(*hex, out)) fail(where + ": " + key + " " + inQuotes(*hex) + " is not an RRGGBBAA colour");
    return out;
  }

  /// A two-colour tint's dark colour, "RRGGBB" (an alpha pair, which some exports write, is
  /// not used); black when absent.
  Color darkColor(const Json& obj, const char* key, const std::string& where) const {
    const auto hex = string(obj, key, where);
    Color out{0, 0, 0, 1};
    if (hex && !parseHexColor(*hex, out)) fail(where + ": " + key + " " + inQuotes(*hex) + " is not an RRGGBB colour");
    out.a = 1;
    return out;
  }

  // An unknown mode is a malformed file rather than a known but undrawn feature, so it stops the
  // read at once.
  static BlendMode blendMode(const std::string& name, const std::string& where) {
    if (name == "normal") return BlendMode::Normal;
    if (name == "additive") return BlendMode::Additive;
    if (name == "multiply") return BlendMode::Multiply;
    if (name == "screen") return BlendMode::Screen;
    fail(where + ": unknown blend mode " + inQuotes(name));
  }

  void object(const Json& j, const std::string& where) const { r_.requireObject(j, where); }

  // An id is the name's index in `names`. Both containers grow together and nothing is removed, so
  // ids stay valid, and equal names in slots, skins and timelines share one id. For names "a",
  // "b", "a" the ids are 0, 1, 0.
  int intern(const std::string& name) {
    const auto it = data_->nameIds.find(name);
    if (it != data_->nameIds.end()) return it->second;
    const int id = static_cast<int>(data_->names.size());
    data_->names.push_back(name);
    data_->nameIds.emplace(name, id);
    return id;
  }

  /// An entry of a bone or slot list: an object with a name not used before. Returns the
  /// name and sets `at`, which names the entry in later messages.
  template <class T>
  std::string namedEntry(const Json& e, const char* kind, const std::vector<T>& earlier, std::string& at) const {
    // The caller appends each entry after reading it, so the size of the list so far is this
    // entry's index. Messages use that number until the name is known.
    const std::string where = std::string(kind) + " " + std::to_string(earlier.size());
    object(e, where);
    auto name = string(e, "name", where);
    if (!name) fail(where + " has no name");
    at = std::string(kind) + " " + inQuotes(*name);
    // Lookups by name return the first match, so a second entry of the same name could not be
    // reached.
    for (const T& other : earlier)
      if (other.name == *name) fail(at + " is defined twice");
    return *name;
  }

  // --- Sections ---

  void readAll(const Json& root) {
    object(root, "the file");
    if (const Json* sk = r_.object(root, "skeleton", "")) {
      const std::string version = string(*sk, "spine", "skeleton", "");
      data_->version = version;
      // rfind() from position 0 tests only the start of the string, so "4.1" is refused and
      // "3.4.02" is not. The test comes before the other sections, whose messages would otherwise
      // hide the real reason.
      if (version.rfind("4.", 0) == 0)
        fail("exported by version " + version + "; this runtime reads the 3.8 layout (4.x files are not supported)");
      data_->x = number(*sk, "x", 0, "skeleton");
      data_->y = number(*sk, "y", 0, "skeleton");
      data_->width = number(*sk, "width", 0, "skeleton");
      data_->height = number(*sk, "height", 0, "skeleton");
    }
    static constexpr std::pair<const char*, const char*> kConstraints[] = {
        {"ik", "inverse kinematics constraints (ik)"},
        {"transform", "transform constraints (transform)"},
        {"path", "path constraints (path)"},
        {"physics", "physics constraints (physics)"}};
    // These sections sit at the top level of the file, so there is no place to name.
    for (const auto& [key, what] : kConstraints)
      if (nonEmpty(root, key)) unsupported(what, "");
    // The order matters: slots look up bones, skins look up slots, and animations look up bones,
    // slots and events. A section read too early would fail on names that are in the file.
    readBones(root);
    readSlots(root);
    readSkins(root);
    readEvents(root);
    readAnimations(root);
    // Comes after all sections so that the list is complete. A malformed entry found on the way is
    // reported instead of the list.
    refuseUnsupported();
  }

  void readBones(const Json& root) {
    const Json& bones = r_.list(root, "bones", "");
    // Skeleton::rootBone() takes the first bone without a check and relies on this.
    if (bones.empty()) fail("the skeleton has no bones");
    for (const Json& b : bones) {
      BoneData bd;
      std::string at;
      bd.name = namedEntry(b, "bone", data_->bones, at);
      if (const auto parent = string(b, "parent", at)) {
        // Only bones already read are searched, so a parent's index is lower than its child's, and
        // a bone can't be its own parent or part of a loop. The first bone can have no parent,
        // since the list is still empty.
        bd.parent = data_->findBone(*parent);
        if (bd.parent < 0) fail(at + ": parent " + inQuotes(*parent) + " is not defined before it");
      }
      // Only lengths take the read scale: at 0.5, an x of 40 becomes 20. Angles and scale factors
      // are the same at any size.
      bd.length = number(b, "length", 0, at) * scale_;
      bd.x = number(b, "x", 0, at) * scale_;
      bd.y = number(b, "y", 0, at) * scale_;
      bd.rotation = number(b, "rotation", 0, at);
      bd.scaleX = number(b, "scaleX", 1, at);
      bd.scaleY = number(b, "scaleY", 1, at);
      bd.shearX = number(b, "shearX", 0, at);
      bd.shearY = number(b, "shearY", 0, at);
      // Also catches a file that states no version. Without this the entry would be ignored and
      // the bone read as "normal".
      if (b.contains("inherit")) fail(at + ": \"inherit\" is from a 4.x file, which this runtime does not read");
      const std::string mode = string(b, "transform", at, "normal");
      if (mode == "normal") {
        bd.transform = TransformMode::Normal;
      } else if (mode == "onlyTranslation") {
        bd.transform = TransformMode::OnlyTranslation;
      } else if (mode == "noRotationOrReflection" || mode == "noScale" || mode == "noScaleOrReflection") {
        // The bone is still stored, or its children and slots would fail with a misleading message
        // about a missing bone.
        unsupported("bones with transform mode " + inQuotes(mode), at);
      } else {
        fail(at + ": unknown transform mode " + inQuotes(mode));
      }
      // Only a boolean true marks a skin bone; false or any other type is passed over.
      if (const auto it = b.find("skin"); it != b.end() && it->is_boolean() && it->get<bool>())
        unsupported("skin bones (skin: true)", at);
      data_->bones.push_back(std::move(bd));
    }
  }

  void readSlots(const Json& root) {
    // A slot's position in this list is its index in skin keys, timelines and draw orders, and the
    // list itself is the setup draw order that readDrawOrder() counts from.
    for (const Json& s : r_.list(root, "slots", "")) {
      SlotData sd;
      std::string at;
      sd.name = namedEntry(s, "slot", data_->slots, at);
      const std::string bone = string(s, "bone", at, "");
      sd.bone = data_->findBone(bone);
      if (sd.bone < 0) fail(at + ": bone " + inQuotes(bone) + " is not defined");
      sd.color = color(s, "color", at);
      sd.dark = darkColor(s, "dark", at);
      sd.blend = blendMode(string(s, "blend", at, "normal"), at);
      // Skins are not read yet, so the name gets an id without a check that some skin has such an
      // attachment.
      if (const auto attachment = string(s, "attachment", at)) sd.attachmentName = intern(*attachment);
      data_->slots.push_back(std::move(sd));
    }
  }

  void readSkins(const Json& root) {
    const auto it = root.find("skins");
    // A file without skins is accepted and gives a skeleton with no attachments.
    if (it == root.end() || it->is_null()) return;
    if (it->is_array()) {
      // 3.8: [{name, attachments: {slot: {attachment: {...}}}}]
      for (const Json& s : *it) {
        const std::string where = "skin " + std::to_string(data_->skins.size());
        object(s, where);
        const auto name = string(s, "name", where);
        if (!name) fail(where + " has no name");
        // The skin's attachments are still read afterwards, so unsupported types among them get
        // into the same message.
        for (const char* key : {"bones", "ik", "transform", "path", "physics"})
          if (nonEmpty(s, key))
            unsupported(std::string("skin bones and constraints (") + key + ")", "skin " + inQuotes(*name));
        readSkin(*name, r_.object(s, "attachments", "skin " + inQuotes(*name)));
      }
    } else if (it->is_object()) {
      // 3.7 and older: {skinName: {slot: {attachment: {...}}}}
      for (const auto& [name, atts] : it->items()) {
        // readSkin() walks this value as an object, so its type has to be checked first.
        object(atts, "skin " + inQuotes(name));
        readSkin(name, &atts);
      }
    } else {
      fail("skins must be an array or an object");
    }
  }

  // A null `slots` gives a skin that exists by name but holds no attachments. Attachments of all
  // skins go into the one shared list; the skin keeps only indices into it.
  void readSkin(const std::string& name, const Json* slots) {
    if (data_->findSkin(name)) fail("skin " + inQuotes(name) + " is defined twice");
    Skin skin;
    skin.name = name;
    if (slots) {
      for (const auto& [slotName, atts] : slots->items()) {
        const std::string where = "skin " + inQuotes(name) + ", slot " + inQuotes(slotName);
        // Skins name slots by text but are keyed by index, which is why the slots must be complete
        // by now.
        const int slot = data_->findSlot(slotName);
        if (slot < 0) fail(where + ": no such slot");
        object(atts, where);
        for (const auto& [key, att] : atts.items()) {
          const std::string at = "attachment " + inQuotes(key) + " (" + where + ")";
          object(att, at);
          const std::string type = string(att, "type", at, "region");
          // Skipped without a note, unlike the types below: leaving these out doesn't change the
          // picture.
          if (type == "boundingbox" || type == "point") continue;  // they draw nothing
          if (type == "mesh" || type == "linkedmesh" || type == "clipping" || type == "path") {
            unsupported("attachments of type " + inQuotes(type), at);
            continue;
          }
          if (type != "region") fail(at + ": unknown attachment type " + inQuotes(type));
          RegionAttachment ra = readRegion(key, att, at);
          // The size before push_back() is the index the attachment is about to get: with 5
          // stored, the new one is number 5. The name id must also be read before `ra` is moved
          // away.
          skin.attachments[Skin::key(slot, ra.nameId)] = static_cast<int>(data_->attachments.size());
          data_->attachments.push_back(std::move(ra));
        }
      }
    }
    // As above, the size before the push is this skin's own index.
    if (name == "default") data_->defaultSkin = static_cast<int>(data_->skins.size());
    data_->skins.push_back(std::move(skin));
  }

  RegionAttachment readRegion(const std::string& key, const Json& att, const std::string& at) {
    RegionAttachment ra;
    ra.name = key;
    // The id comes from the key, not from the image name, because slots and timelines refer to
    // attachments by key.
    ra.nameId = intern(key);
    const std::string imageName = string(att, "name", at, key);
    // The region is named by "path", else by "name", else by the key. A key "head" with the name
    // "head-2" and no path looks for region "head-2".
    ra.path = string(att, "path", at, imageName);
    ra.x = number(att, "x", 0, at) * scale_;
    ra.y = number(att, "y", 0, at) * scale_;
    ra.rotation = number(att, "rotation", 0, at);
    ra.scaleX = number(att, "scaleX", 1, at);
    ra.scaleY = number(att, "scaleY", 1, at);
    // A missing size counts as 32 file units and is scaled like any other length.
    ra.width = number(att, "width", 32, at) * scale_;
    ra.height = number(att, "height", 32, at) * scale_;
    ra.color = color(att, "color", at);
    // A null atlas is accepted until the first region attachment, which then fails here.
    const AtlasRegion* region = atlas_ ? atlas_->findRegion(ra.path) : nullptr;
    if (!region)
      fail(at + ": region " + inQuotes(ra.path) + " is not in the atlas" +
           (atlas_ ? " " + inQuotes(atlas_->fileName) : std::string()));
    placeRegion(*region, ra);
    return ra;
  }

  /// The quad of a region in its bone's space (see RegionAttachment::pageToBone).
  void placeRegion(const AtlasRegion& r, RegionAttachment& ra) {
    // Works in two steps: `q` takes page pixels to the attachment's own upright space, centred on
    // the full image, then `place` turns and moves that into the bone's space.
    const AtlasPage& page = atlas_->pages[static_cast<size_t>(r.page)];
    ra.page = r.page;
    const float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
    const float ow = static_cast<float>(r.originalWidth), oh = static_cast<float>(r.originalHeight);
    // Size of the whole image before trimming. The attachment's scale goes in here, ahead of the
    // rotation, so it stretches along the image's own axes.
    const float sw = ra.width * ra.scaleX, sh = ra.height * ra.scaleY;
    // Units per image pixel. An original size of zero gives 0 rather than a division by zero.
    const float kx = ow > 0 ? sw / ow : 0, ky = oh > 0 ? sh / oh : 0;
    // Puts the trimmed part back where it was in the whole image. With an original of 100x50 drawn
    // at that size, a part of 80x40 and offsets of 10 and 5, left is -50 + 10 = -40 and bottom is
    // -25 + 5 = -20.
    const float left = -sw / 2 + static_cast<float>(r.offsetX) * kx;
    const float bottom = -sh / 2 + static_cast<float>(r.offsetY) * ky;
    // Page y runs down, so the mapping starts from the top edge: -20 + 40 = 20 in that example.
    // For a rotated region the page origin is the upright image's top right corner, here (40, 20).
    const float top = bottom + h * ky;
    // Page pixels (y down from the region's top-left) to the attachment's own space (y up).
    // A rotated region is stored turned 90 degrees counter-clockwise: its page x runs down
    // the upright image and its page y runs from the image's right edge to its left.
    const Affine q = r.rotate ? Affine{0, -ky, -kx, 0, left + w * kx, top} : Affine{kx, 0, 0, -ky, left, top};
    const float rad = ra.rotation * 3.14159265358979323846f / 180.f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const Affine place{cs, sn, -sn, cs, ra.x, ra.y};
    // The right-hand factor applies first. Swapped, the attachment's rotation and offset would act
    // on page pixels.
    ra.pageToBone = place * q;

    // The size as packed, whereas w and h belong to the upright image.
    const float pw = static_cast<float>(r.pageWidth()), ph = static_cast<float>(r.pageHeight());
    const Vec2 rel[4] = {{0, 0}, {pw, 0}, {pw, ph}, {0, ph}};
    const float pageW = static_cast<float>(page.width), pageH = static_cast<float>(page.height);
    // Corner and texture coordinate share the index i and come from the same page point, so they
    // stay paired even when the region is rotated.
    for (int i = 0; i < 4; ++i) {
      ra.corners[i] = ra.pageToBone.apply(rel[i]);
      const float px = static_cast<float>(r.x) + rel[i].x, py = static_cast<float>(r.y) + rel[i].y;
      // Dividing by the page size makes this independent of the texture's real size: x from 64 to
      // 96 on a page 256 wide gives 0.25 to 0.375.
      ra.uvs[i] = {pageW > 0 ? px / pageW : 0, pageH > 0 ? py / pageH : 0};
    }
    ra.local = {0, 0, pw, ph};
    // Unlike `local` and the corners, src is in texture pixels. With a textureScaleX of 0.5, page
    // x from 64 to 96 becomes 32 to 48.
    ra.src = {static_cast<float>(r.x) * page.textureScaleX, static_cast<float>(r.y) * page.textureScaleY,
              (static_cast<float>(r.x) + pw) * page.textureScaleX, (static_cast<float>(r.y) + ph) * page.textureScaleY};
  }

  // The values read here are the defaults that readEventKeys() falls back on, so events must be
  // read before animations.
  void readEvents(const Json& root) {
    const Json* events = r_.object(root, "events", "");
    if (!events) return;
    for (const auto& [name, e] : events->items()) {
      const std::string at = "event " + inQuotes(name);
      object(e, at);
      EventData ed;
      ed.name = name;
      ed.intValue = integer(e, "int", 0, at);
      ed.floatValue = number(e, "float", 0, at);
      ed.stringValue = string(e, "string", at, "");
      data_->events.push_back(std::move(ed));
    }
  }

  // --- Animations ---

  void readAnimations(const Json& root) {
    const Json* anims = r_.object(root, "animations", "");
    if (!anims) return;
    for (const auto& [name, a] : anims->items()) {
      Animation anim;
      anim.name = name;
      readAnimation(a, anim);
      data_->animations.push_back(std::move(anim));
    }
  }

  // Each reader below adds its timelines to `anim` and raises the duration to its own last key
  // time. An animation without keys keeps duration 0.
  void readAnimation(const Json& a, Animation& anim) {
    const std::string at = "animation " + inQuotes(anim.name);
    object(a, at);
    static constexpr std::pair<const char*, const char*> kUnsupported[] = {
        {"ik", "inverse kinematics keys (ik)"},  {"transform", "transform constraint keys (transform)"},
        {"path", "path constraint keys (path)"}, {"paths", "path constraint keys (paths)"},
        {"deform", "mesh deform keys (deform)"}, {"attachments", "4.x attachment keys (attachments)"},
        {"physics", "physics keys (physics)"}};
    for (const auto& [key, what] : kUnsupported)
      if (nonEmpty(a, key)) unsupported(what, at);
    readTargetTimelines(a, at, true, anim);
    readTargetTimelines(a, at, false, anim);
    // Accepts both spellings; if both are present, "drawOrder" wins.
    const char* drawOrderKey = a.contains("drawOrder") ? "drawOrder" : "draworder";
    readDrawOrder(r_.list(a, drawOrderKey, at), at + ", " + drawOrderKey, anim);
    readEventKeys(r_.list(a, "events", at), at + ", events", anim);
    // Has to follow both calls that fill `curves`. The ids are sorted because Animation::keys()
    // searches them by halving. Scale (kind 2) on bone 5 gives 2 << 24 | 5 = 33554437.
    for (const auto& t : anim.curves) anim.properties.push_back(t.property());
    std::sort(anim.properties.begin(), anim.properties.end());
  }

  /// The "bones" (or "slots") section of an animation: per bone (slot), its timelines by kind.
  void readTargetTimelines(const Json& a, const std::string& at, bool bones, Animation& anim) {
    const Json* targets = r_.object(a, bones ? "bones" : "slots", at);
    if (!targets) return;
    for (const auto& [targetName, timelines] : targets->items()) {
      const std::string where = at + (bones ? ", bone " : ", slot ") + inQuotes(targetName);
      const int target = bones ? data_->findBone(targetName) : data_->findSlot(targetName);
      if (target < 0) fail(where + (bones ? ": no such bone" : ": no such slot"));
      object(timelines, where);
      for (const auto& [kind, keys] : timelines.items()) {
        const std::string w = where + ", " + kind;
        if (bones)
          readBoneTimeline(target, kind, keys, w, anim);
        else
          readSlotTimeline(target, kind, keys, w, anim);
      }
    }
  }

  /// A key's time, checking that keys come in order.
  float keyTime(const Json& key, float& last, const std::string& where, size_t index) const {
    const std::string at = where + " key " + std::to_string(index);
    object(key, at);
    // A key without a time counts as 0, which passes only while no later time has come before it.
    const float time = number(key, "time", 0, at);
    if (time < 0) fail(at + ": negative time");
    // Equal times are allowed: 0, 0.5, 0.5 passes, while 0.5, 0.2 fails. The order is what lets
    // callers take the last key's time as the largest.
    if (time < last) fail(at + ": keys are not in time order");
    last = time;
    return time;
  }

  Curve curve(const Json& key, const std::string& where) const {
    const auto it = key.find("curve");
    Curve c;
    // A key without a curve moves linearly, the default of Curve.
    if (it == key.end() || it->is_null()) return c;
    if (it->is_string()) {
      const auto& s = it->get_ref<const std::string&>();
      if (s == "stepped") {
        c.type = Curve::Type::Stepped;
        return c;
      }
      if (s == "linear") return c;
      fail(where + ": unknown curve " + inQuotes(s));
    }
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    // The number form spreads the four values over the key itself. Missing ones fall back to 0 for
    // the first control point and 1 for the second.
    if (it->is_number()) {
      // 3.8: curve is cx1, c2..c4 the other control values.
      cx1 = number(key, "curve", 0, where);
      cy1 = number(key, "c2", 0, where);
      cx2 = number(key, "c3", 1, where);
      cy2 = number(key, "c4", 1, where);
    } else if (it->is_array() && it->size() == 4) {
      // 3.7: [cx1, cy1, cx2, cy2].
      float v[4];
      for (size_t i = 0; i < 4; ++i) {
        const Json& e = (*it)[i];
        // Array elements have no key to be read by, so they are checked here and not through
        // number().
        if (!e.is_number() || !std::isfinite(e.get<double>())) fail(where + ": curve values must be numbers");
        v[i] = static_cast<float>(e.get<double>());
      }
      cx1 = v[0], cy1 = v[1], cx2 = v[2], cy2 = v[3];
    } else {
      fail(where + ": curve must be \"stepped\", a number or four numbers");
    }
    // Time must not run backwards inside a segment: keep the x controls in [0, 1].
    c.type = Curve::Type::Bezier;
    // Curve::apply() needs this range to solve for x: a cx1 of 1.2 becomes 1. The y controls are
    // left alone, so a curve may overshoot its end values.
    c.cx1 = std::clamp(cx1, 0.f, 1.f);
    c.cy1 = cy1;
    c.cx2 = std::clamp(cx2, 0.f, 1.f);
    c.cy2 = cy2;
    return c;
  }

  void readBoneTimeline(int bone, const std::string& kind, const Json& keys, const std::string& where,
                        Animation& anim) {
    CurveTimeline t;
    t.target = bone;
    // `def` stands in for a missing x or y, and `unit` converts file lengths; it stays 1 for
    // angles and scale factors.
    float def = 0, unit = 1;
    if (kind == "rotate") {
      t.kind = CurveTimeline::Kind::Rotate;
    } else if (kind == "translate") {
      t.kind = CurveTimeline::Kind::Translate;
      unit = scale_;
    } else if (kind == "scale") {
      t.kind = CurveTimeline::Kind::Scale;
      // A missing scale component means unchanged. A default of 0 would flatten the bone.
      def = 1;
    } else if (kind == "shear") {
      t.kind = CurveTimeline::Kind::Shear;
    } else if (kind == "translatex" || kind == "translatey" || kind == "scalex" || kind == "scaley" ||
               kind == "shearx" || kind == "sheary" || kind == "inherit") {
      // Noted and dropped without looking at its keys.
      unsupported("4.x timelines", where);
      return;
    } else {
      fail(where + ": unknown bone timeline");
    }
    if (!keys.is_array()) fail(where + " must be an array of keys");
    // Empty timelines are not stored, so each stored one has a first and a last key, and
    // times.back() below is valid.
    if (keys.empty()) return;
    float last = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
      const Json& k = keys[i];
      const float time = keyTime(k, last, where, i);
      const std::string at = where + " key " + std::to_string(i);
      t.times.push_back(time);
      if (t.kind == CurveTimeline::Kind::Rotate) {
        // Without this check the rotation would silently be read as 0.
        if (!k.contains("angle") && k.contains("value")) fail(at + ": \"value\" is from a 4.x file");
        t.values.push_back(number(k, "angle", 0, at));
      } else {
        const float x = number(k, "x", def, at);
        const float y = number(k, "y", def, at);
        // Two values per key, matching CurveTimeline::stride(), so the key at index 3 starts at
        // values[6]. A translate x of 10 at read scale 0.5 is stored as 5.
        t.values.push_back(x * unit);
        t.values.push_back(y * unit);
      }
      // The last key gets a curve too, which keeps times and curves aligned by index.
      t.curves.push_back(curve(k, at));
    }
    anim.duration = std::max(anim.duration, t.times.back());
    anim.curves.push_back(std::move(t));
  }

  void readSlotTimeline(int slot, const std::string& kind, const Json& keys, const std::string& where,
                        Animation& anim) {
    if (kind == "rgba" || kind == "rgb" || kind == "alpha" || kind == "rgba2" || kind == "rgb2" || kind == "sequence") {
      unsupported("4.x timelines", where);
      return;
    }
    // Checked before the shape and emptiness of the keys, so a misspelt kind is reported even when
    // its list is empty.
    if (kind != "attachment" && kind != "color" && kind != "twoColor") fail(where + ": unknown slot timeline");
    if (!keys.is_array()) fail(where + " must be an array of keys");
    if (keys.empty()) return;
    float last = 0;
    if (kind == "attachment") {
      AttachmentTimeline t;
      t.slot = slot;
      for (size_t i = 0; i < keys.size(); ++i) {
        const float time = keyTime(keys[i], last, where, i);
        const auto name = string(keys[i], "name", where + " key " + std::to_string(i));
        t.times.push_back(time);
        // A key without a name stores -1, which empties the slot. A given name is interned whether
        // or not a skin has it.
        t.names.push_back(name ? intern(*name) : -1);
      }
      anim.duration = std::max(anim.duration, t.times.back());
      anim.attachments.push_back(std::move(t));
      return;
    }
    // Colour keys hold "color"; two-colour keys "light" (RRGGBBAA) and "dark" (RRGGBB).
    const bool two = kind == "twoColor";
    CurveTimeline t;
    t.kind = two ? CurveTimeline::Kind::TwoColor : CurveTimeline::Kind::Color;
    t.target = slot;
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::string at = where + " key " + std::to_string(i);
      const float time = keyTime(keys[i], last, where, i);
      const Color c = color(keys[i], two ? "light" : "color", at);
      const Curve cv = curve(keys[i], at);
      t.times.push_back(time);
      // Appends four values, or seven together with the dark colour below, in the order and number
      // stride() states. The two-colour key at index 2 therefore starts at values[14].
      t.values.insert(t.values.end(), {c.r, c.g, c.b, c.a});
      if (two) {
        const Color d = darkColor(keys[i], "dark", at);
        t.values.insert(t.values.end(), {d.r, d.g, d.b});
      }
      t.curves.push_back(cv);
    }
    anim.duration = std::max(anim.duration, t.times.back());
    anim.curves.push_back(std::move(t));
  }

  // Turns the offsets of each key into a complete list of slots. With slots 0 to 3 and slot 2
  // offset by -2, slot 2 takes place 0 and the others fill in behind it: 2, 0, 1, 3.
  void readDrawOrder(const Json& keys, const std::string& where, Animation& anim) {
    const int n = static_cast<int>(data_->slots.size());
    float last = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::string at = where + " key " + std::to_string(i);
      const float time = keyTime(keys[i], last, where, i);
      std::vector<int> order;
      // A key without offsets leaves `order` empty, which stands for the setup order.
      if (const Json* offsets = r_.optionalList(keys[i], "offsets", at)) {
        // Each listed slot moves to its setup index plus its offset; the others keep their
        // setup order in the places left.
        order.assign(static_cast<size_t>(n), -1);
        std::vector<bool> moved(static_cast<size_t>(n), false);
        for (const Json& o : *offsets) {
          object(o, at + " offset");
          const std::string slotName = string(o, "slot", at, "");
          const int offset = integer(o, "offset", 0, at);
          const int slot = data_->findSlot(slotName);
          if (slot < 0) fail(at + ": no such slot " + inQuotes(slotName));
          const long target = static_cast<long>(slot) + offset;
          // Refuses a slot listed twice, a place outside the list and a place already taken. The
          // bounds are tested before `order` is indexed, so the sequence of these tests matters.
          if (moved[static_cast<size_t>(slot)] || target < 0 || target >= n || order[static_cast<size_t>(target)] >= 0)
            fail(at + ": offset of slot " + inQuotes(slotName) + " leaves the draw order or collides");
          order[static_cast<size_t>(target)] = slot;
          moved[static_cast<size_t>(slot)] = true;
        }
        // Each moved slot took one place of its own, so there are as many free places as slots
        // left. That keeps the search for a free place inside the list, and `next` never has to go
        // back.
        int next = 0;
        for (int s = 0; s < n; ++s) {
          if (moved[static_cast<size_t>(s)]) continue;
          while (order[static_cast<size_t>(next)] >= 0) ++next;
          order[static_cast<size_t>(next)] = s;
        }
      }
      // Pushed together with the order so that both lists share an index.
      anim.drawOrder.times.push_back(time);
      anim.drawOrder.orders.push_back(std::move(order));
    }
    if (!anim.drawOrder.times.empty()) anim.duration = std::max(anim.duration, anim.drawOrder.times.back());
  }

  void readEventKeys(const Json& keys, const std::string& where, Animation& anim) {
    float last = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::string at = where + " key " + std::to_string(i);
      EventKey k;
      k.time = keyTime(keys[i], last, where, i);
      const std::string name = string(keys[i], "name", at, "");
      // The key stores the event's index, so the name must already be defined.
      k.event = data_->findEvent(name);
      if (k.event < 0) fail(at + ": event " + inQuotes(name) + " is not defined");
      const EventData& def = data_->events[static_cast<size_t>(k.event)];
      // Values the key leaves out come from the event's definition: with a defined int of 3, a key
      // without "int" gets 3. The key then holds its final values.
      k.intValue = integer(keys[i], "int", def.intValue, at);
      k.floatValue = number(keys[i], "float", def.floatValue, at);
      k.stringValue = string(keys[i], "string", at, def.stringValue);
      anim.events.push_back(std::move(k));
    }
    // The keys are in time order, so the last one has the largest time. The list may be empty,
    // hence the test before back().
    if (!anim.events.empty()) anim.duration = std::max(anim.duration, anim.events.back().time);
  }

  const OrderedJsonReader r_{JsonWording::MustBe};
  std::vector<Unsupported> unsupported_;
  std::shared_ptr<const Atlas> atlas_;
  float scale_;
  // Filled section by section and not const until run() hands it out; on failure it stays with the
  // Reader and is dropped with it.
  std::shared_ptr<SkeletonData> data_;
};

}  // namespace

// Makes a new Reader for each call, so nothing carries over between files.
Result<std::shared_ptr<const SkeletonData>> readSkeletonData(std::string_view json, std::shared_ptr<const Atlas> atlas,
                                                             float scale, std::string_view fileName) {
  return Reader(std::move(atlas), scale, fileName).run(json);
}

}  // namespace pf::skeleton
