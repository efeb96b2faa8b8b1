// Reads skeleton JSON (3.8 layout; 3.7's skins object and array curves too).
//
// Every member is type-checked before use, so a malformed file gives a message naming the
// file and the entry, never an exception escaping or a half-built skeleton. Objects are read
// as ordered JSON: "the first skin" and "the first animation" are the first in the file.

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/skeleton/SkeletonData.h"

namespace pf::skeleton {

namespace {

using Json = nlohmann::ordered_json;

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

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
  return !(it->is_array() || it->is_object()) || !it->empty();
}

class Reader {
 public:
  Reader(std::shared_ptr<const Atlas> atlas, float scale, std::string_view fileName)
      : atlas_(std::move(atlas)), scale_(scale) {
    data_ = std::make_shared<SkeletonData>();
    data_->fileName = std::string(fileName);
    data_->atlas = atlas_;
  }

  Result<std::shared_ptr<const SkeletonData>> run(std::string_view text) {
    using R = Result<std::shared_ptr<const SkeletonData>>;
    if (!std::isfinite(scale_) || scale_ <= 0) return R::failure(data_->fileName + ": the read scale must be positive");
    Json root;
    try {
      root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
      return R::failure(data_->fileName + ": not valid JSON (" + e.what() + ")");
    }
    bool good = false;
    try {
      good = readAll(root);
    } catch (const std::exception& e) {
      // The accessors check types first; this is a last line of defence.
      good = fail(std::string("unexpected content (") + e.what() + ")");
    }
    if (!good) return R::failure(data_->fileName + ": " + error_);
    return R::success(std::move(data_));
  }

 private:
  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  // --- Typed access ---

  bool number(const Json& obj, const char* key, float def, float& out, const std::string& where) {
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
      out = def;
      return true;
    }
    if (!it->is_number()) return fail(where + ": " + key + " must be a number");
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e9) return fail(where + ": " + key + " is out of range");
    out = static_cast<float>(v);
    return true;
  }

  bool integer(const Json& obj, const char* key, int def, int& out, const std::string& where) {
    float f = 0;
    if (!number(obj, key, static_cast<float>(def), f, where)) return false;
    out = static_cast<int>(f);
    return true;
  }

  /// A string member; absent or null gives `def` and `present` false.
  bool string(const Json& obj, const char* key, std::string& out, const std::string& where, bool* present = nullptr,
              std::string_view def = {}) {
    const auto it = obj.find(key);
    if (present) *present = false;
    if (it == obj.end() || it->is_null()) {
      out = std::string(def);
      return true;
    }
    if (!it->is_string()) return fail(where + ": " + key + " must be a string");
    out = it->get<std::string>();
    if (present) *present = true;
    return true;
  }

  bool color(const Json& obj, const char* key, Color& out, const std::string& where) {
    std::string hex;
    bool present = false;
    if (!string(obj, key, hex, where, &present)) return false;
    if (!present) {
      out = Color{};
      return true;
    }
    if (!parseHexColor(hex, out)) return fail(where + ": " + key + " " + inQuotes(hex) + " is not an RRGGBBAA colour");
    return true;
  }

  bool object(const Json& j, const std::string& where) {
    if (!j.is_object()) return fail(where + " must be an object");
    return true;
  }

  /// The member as an object or array of the wanted kind; nullptr when absent or null.
  const Json* section(const Json& obj, const char* key, bool array, const std::string& where, bool& good) {
    good = true;
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    if (array ? !it->is_array() : !it->is_object()) {
      good =
          fail(where + std::string(where.empty() ? "" : ": ") + key + " must be " + (array ? "an array" : "an object"));
      return nullptr;
    }
    return &*it;
  }

  int intern(const std::string& name) {
    const auto it = data_->nameIds.find(name);
    if (it != data_->nameIds.end()) return it->second;
    const int id = static_cast<int>(data_->names.size());
    data_->names.push_back(name);
    data_->nameIds.emplace(name, id);
    return id;
  }

  /// An entry of a bone or slot list: an object with a name not used before. `at` names
  /// the entry in later messages.
  template <class T>
  bool namedEntry(const Json& e, const char* kind, const std::vector<T>& earlier, std::string& name, std::string& at) {
    const std::string where = std::string(kind) + " " + std::to_string(earlier.size());
    if (!object(e, where)) return false;
    bool hasName = false;
    if (!string(e, "name", name, where, &hasName)) return false;
    if (!hasName) return fail(where + " has no name");
    at = std::string(kind) + " " + inQuotes(name);
    for (const T& other : earlier)
      if (other.name == name) return fail(at + " is defined twice");
    return true;
  }

  // --- Sections ---

  bool readAll(const Json& root) {
    if (!object(root, "the file")) return false;
    bool good = true;
    if (const Json* sk = section(root, "skeleton", false, "", good)) {
      std::string version;
      if (!string(*sk, "spine", version, "skeleton")) return false;
      data_->version = version;
      if (version.rfind("4.", 0) == 0)
        return fail("exported by version " + version +
                    "; this runtime reads the 3.8 layout (4.x files are not supported)");
      if (!number(*sk, "x", 0, data_->x, "skeleton") || !number(*sk, "y", 0, data_->y, "skeleton") ||
          !number(*sk, "width", 0, data_->width, "skeleton") || !number(*sk, "height", 0, data_->height, "skeleton"))
        return false;
    }
    if (!good) return false;
    static constexpr std::pair<const char*, const char*> kConstraints[] = {
        {"ik", "inverse kinematics constraints (ik)"},
        {"transform", "transform constraints (transform)"},
        {"path", "path constraints (path)"},
        {"physics", "physics constraints (physics)"}};
    for (const auto& [key, what] : kConstraints)
      if (nonEmpty(root, key)) return fail(std::string(what) + " are not supported");
    return readBones(root) && readSlots(root) && readSkins(root) && readEvents(root) && readAnimations(root);
  }

  bool readBones(const Json& root) {
    bool good = true;
    const Json* bones = section(root, "bones", true, "", good);
    if (!good) return false;
    if (!bones || bones->empty()) return fail("the skeleton has no bones");
    for (const Json& b : *bones) {
      BoneData bd;
      std::string at;
      if (!namedEntry(b, "bone", data_->bones, bd.name, at)) return false;
      std::string parent;
      bool hasParent = false;
      if (!string(b, "parent", parent, at, &hasParent)) return false;
      if (hasParent) {
        bd.parent = data_->findBone(parent);
        if (bd.parent < 0) return fail(at + ": parent " + inQuotes(parent) + " is not defined before it");
      }
      if (!number(b, "length", 0, bd.length, at) || !number(b, "x", 0, bd.x, at) || !number(b, "y", 0, bd.y, at) ||
          !number(b, "rotation", 0, bd.rotation, at) || !number(b, "scaleX", 1, bd.scaleX, at) ||
          !number(b, "scaleY", 1, bd.scaleY, at) || !number(b, "shearX", 0, bd.shearX, at) ||
          !number(b, "shearY", 0, bd.shearY, at))
        return false;
      bd.length *= scale_;
      bd.x *= scale_;
      bd.y *= scale_;
      if (b.contains("inherit")) return fail(at + ": \"inherit\" is from a 4.x file, which this runtime does not read");
      std::string mode;
      if (!string(b, "transform", mode, at, nullptr, "normal")) return false;
      if (mode == "normal") {
        bd.transform = TransformMode::Normal;
      } else if (mode == "onlyTranslation") {
        bd.transform = TransformMode::OnlyTranslation;
      } else if (mode == "noRotationOrReflection" || mode == "noScale" || mode == "noScaleOrReflection") {
        return fail(at + ": transform mode " + inQuotes(mode) +
                    " is not supported (only \"normal\" and \"onlyTranslation\")");
      } else {
        return fail(at + ": unknown transform mode " + inQuotes(mode));
      }
      if (const auto it = b.find("skin"); it != b.end() && it->is_boolean() && it->get<bool>())
        return fail(at + " is a skin bone (skin: true), which is not supported");
      data_->bones.push_back(std::move(bd));
    }
    return true;
  }

  bool readSlots(const Json& root) {
    bool good = true;
    const Json* slots = section(root, "slots", true, "", good);
    if (!good) return false;
    if (!slots) return true;
    for (const Json& s : *slots) {
      SlotData sd;
      std::string at;
      if (!namedEntry(s, "slot", data_->slots, sd.name, at)) return false;
      std::string bone;
      if (!string(s, "bone", bone, at)) return false;
      sd.bone = data_->findBone(bone);
      if (sd.bone < 0) return fail(at + ": bone " + inQuotes(bone) + " is not defined");
      if (!color(s, "color", sd.color, at)) return false;
      if (nonEmpty(s, "dark")) return fail(at + ": two-colour tint (dark) is not supported");
      std::string blend;
      if (!string(s, "blend", blend, at, nullptr, "normal")) return false;
      if (blend != "normal") return fail(at + ": blend mode " + inQuotes(blend) + " is not supported");
      std::string attachment;
      bool hasAttachment = false;
      if (!string(s, "attachment", attachment, at, &hasAttachment)) return false;
      if (hasAttachment) sd.attachmentName = intern(attachment);
      data_->slots.push_back(std::move(sd));
    }
    return true;
  }

  bool readSkins(const Json& root) {
    const auto it = root.find("skins");
    if (it == root.end() || it->is_null()) return true;
    if (it->is_array()) {
      // 3.8: [{name, attachments: {slot: {attachment: {...}}}}]
      for (const Json& s : *it) {
        const std::string where = "skin " + std::to_string(data_->skins.size());
        if (!object(s, where)) return false;
        std::string name;
        bool hasName = false;
        if (!string(s, "name", name, where, &hasName)) return false;
        if (!hasName) return fail(where + " has no name");
        for (const char* key : {"bones", "ik", "transform", "path", "physics"})
          if (nonEmpty(s, key))
            return fail("skin " + inQuotes(name) + ": skin bones and constraints (" + key + ") are not supported");
        bool good = true;
        const Json* atts = section(s, "attachments", false, "skin " + inQuotes(name), good);
        if (!good || !readSkin(name, atts)) return false;
      }
    } else if (it->is_object()) {
      // 3.7 and older: {skinName: {slot: {attachment: {...}}}}
      for (const auto& [name, atts] : it->items()) {
        if (!object(atts, "skin " + inQuotes(name))) return false;
        if (!readSkin(name, &atts)) return false;
      }
    } else {
      return fail("skins must be an array or an object");
    }
    return true;
  }

  bool readSkin(const std::string& name, const Json* slots) {
    if (data_->findSkin(name)) return fail("skin " + inQuotes(name) + " is defined twice");
    Skin skin;
    skin.name = name;
    if (slots) {
      for (const auto& [slotName, atts] : slots->items()) {
        const std::string where = "skin " + inQuotes(name) + ", slot " + inQuotes(slotName);
        const int slot = data_->findSlot(slotName);
        if (slot < 0) return fail(where + ": no such slot");
        if (!object(atts, where)) return false;
        for (const auto& [key, att] : atts.items()) {
          const std::string at = "attachment " + inQuotes(key) + " (" + where + ")";
          if (!object(att, at)) return false;
          std::string type;
          if (!string(att, "type", type, at, nullptr, "region")) return false;
          if (type == "boundingbox" || type == "point") continue;  // they draw nothing
          if (type == "mesh" || type == "linkedmesh" || type == "clipping" || type == "path")
            return fail(at + " is of type " + inQuotes(type) + ", which this runtime does not support");
          if (type != "region") return fail(at + ": unknown attachment type " + inQuotes(type));
          RegionAttachment ra;
          if (!readRegion(key, att, at, ra)) return false;
          skin.attachments[Skin::key(slot, ra.nameId)] = static_cast<int>(data_->attachments.size());
          data_->attachments.push_back(std::move(ra));
        }
      }
    }
    if (name == "default") data_->defaultSkin = static_cast<int>(data_->skins.size());
    data_->skins.push_back(std::move(skin));
    return true;
  }

  bool readRegion(const std::string& key, const Json& att, const std::string& at, RegionAttachment& ra) {
    ra.name = key;
    ra.nameId = intern(key);
    std::string imageName;
    if (!string(att, "name", imageName, at, nullptr, key)) return false;
    if (!string(att, "path", ra.path, at, nullptr, imageName)) return false;
    if (!number(att, "x", 0, ra.x, at) || !number(att, "y", 0, ra.y, at) ||
        !number(att, "rotation", 0, ra.rotation, at) || !number(att, "scaleX", 1, ra.scaleX, at) ||
        !number(att, "scaleY", 1, ra.scaleY, at) || !number(att, "width", 32, ra.width, at) ||
        !number(att, "height", 32, ra.height, at) || !color(att, "color", ra.color, at))
      return false;
    ra.x *= scale_;
    ra.y *= scale_;
    ra.width *= scale_;
    ra.height *= scale_;
    const AtlasRegion* region = atlas_ ? atlas_->findRegion(ra.path) : nullptr;
    if (!region)
      return fail(at + ": region " + inQuotes(ra.path) + " is not in the atlas" +
                  (atlas_ ? " " + inQuotes(atlas_->fileName) : std::string()));
    placeRegion(*region, ra);
    return true;
  }

  /// The quad of a region in its bone's space (see RegionAttachment::pageToBone).
  void placeRegion(const AtlasRegion& r, RegionAttachment& ra) {
    const AtlasPage& page = atlas_->pages[static_cast<size_t>(r.page)];
    ra.page = r.page;
    const float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
    const float ow = static_cast<float>(r.originalWidth), oh = static_cast<float>(r.originalHeight);
    const float sw = ra.width * ra.scaleX, sh = ra.height * ra.scaleY;
    const float kx = ow > 0 ? sw / ow : 0, ky = oh > 0 ? sh / oh : 0;
    const float left = -sw / 2 + static_cast<float>(r.offsetX) * kx;
    const float bottom = -sh / 2 + static_cast<float>(r.offsetY) * ky;
    const float top = bottom + h * ky;
    // Page pixels (y down from the region's top-left) to the attachment's own space (y up).
    // A rotated region is stored turned 90 degrees counter-clockwise: its page x runs down
    // the upright image and its page y runs from the image's right edge to its left.
    const Affine q = r.rotate ? Affine{0, -ky, -kx, 0, left + w * kx, top} : Affine{kx, 0, 0, -ky, left, top};
    const float rad = ra.rotation * 3.14159265358979323846f / 180.f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const Affine place{cs, sn, -sn, cs, ra.x, ra.y};
    ra.pageToBone = place * q;

    const float pw = static_cast<float>(r.pageWidth()), ph = static_cast<float>(r.pageHeight());
    const Vec2 rel[4] = {{0, 0}, {pw, 0}, {pw, ph}, {0, ph}};
    const float pageW = static_cast<float>(page.width), pageH = static_cast<float>(page.height);
    for (int i = 0; i < 4; ++i) {
      ra.corners[i] = ra.pageToBone.apply(rel[i]);
      const float px = static_cast<float>(r.x) + rel[i].x, py = static_cast<float>(r.y) + rel[i].y;
      ra.uvs[i] = {pageW > 0 ? px / pageW : 0, pageH > 0 ? py / pageH : 0};
    }
    ra.local = {0, 0, pw, ph};
    ra.src = {static_cast<float>(r.x) * page.textureScaleX, static_cast<float>(r.y) * page.textureScaleY,
              (static_cast<float>(r.x) + pw) * page.textureScaleX, (static_cast<float>(r.y) + ph) * page.textureScaleY};
  }

  bool readEvents(const Json& root) {
    bool good = true;
    const Json* events = section(root, "events", false, "", good);
    if (!good) return false;
    if (!events) return true;
    for (const auto& [name, e] : events->items()) {
      const std::string at = "event " + inQuotes(name);
      if (!object(e, at)) return false;
      EventData ed;
      ed.name = name;
      if (!integer(e, "int", 0, ed.intValue, at) || !number(e, "float", 0, ed.floatValue, at) ||
          !string(e, "string", ed.stringValue, at))
        return false;
      data_->events.push_back(std::move(ed));
    }
    return true;
  }

  // --- Animations ---

  bool readAnimations(const Json& root) {
    bool good = true;
    const Json* anims = section(root, "animations", false, "", good);
    if (!good) return false;
    if (!anims) return true;
    for (const auto& [name, a] : anims->items()) {
      Animation anim;
      anim.name = name;
      if (!readAnimation(a, anim)) return false;
      data_->animations.push_back(std::move(anim));
    }
    return true;
  }

  bool readAnimation(const Json& a, Animation& anim) {
    const std::string at = "animation " + inQuotes(anim.name);
    if (!object(a, at)) return false;
    static constexpr std::pair<const char*, const char*> kUnsupported[] = {
        {"ik", "inverse kinematics keys (ik)"},  {"transform", "transform constraint keys (transform)"},
        {"path", "path constraint keys (path)"}, {"paths", "path constraint keys (paths)"},
        {"deform", "mesh deform keys (deform)"}, {"attachments", "4.x attachment keys (attachments)"},
        {"physics", "physics keys (physics)"}};
    for (const auto& [key, what] : kUnsupported)
      if (nonEmpty(a, key)) return fail(at + ": " + what + " are not supported");
    if (!readTargetTimelines(a, at, true, anim) || !readTargetTimelines(a, at, false, anim)) return false;
    bool good = true;
    const char* drawOrderKey = a.contains("drawOrder") ? "drawOrder" : "draworder";
    if (const Json* keys = section(a, drawOrderKey, true, at, good)) {
      if (!readDrawOrder(*keys, at + ", " + drawOrderKey, anim)) return false;
    }
    if (!good) return false;
    if (const Json* keys = section(a, "events", true, at, good)) {
      if (!readEventKeys(*keys, at + ", events", anim)) return false;
    }
    if (!good) return false;
    for (const auto& t : anim.curves) anim.properties.push_back(t.property());
    std::sort(anim.properties.begin(), anim.properties.end());
    return true;
  }

  /// The "bones" (or "slots") section of an animation: per bone (slot), its timelines by kind.
  bool readTargetTimelines(const Json& a, const std::string& at, bool bones, Animation& anim) {
    bool good = true;
    const Json* targets = section(a, bones ? "bones" : "slots", false, at, good);
    if (!targets) return good;
    for (const auto& [targetName, timelines] : targets->items()) {
      const std::string where = at + (bones ? ", bone " : ", slot ") + inQuotes(targetName);
      const int target = bones ? data_->findBone(targetName) : data_->findSlot(targetName);
      if (target < 0) return fail(where + (bones ? ": no such bone" : ": no such slot"));
      if (!object(timelines, where)) return false;
      for (const auto& [kind, keys] : timelines.items()) {
        const std::string w = where + ", " + kind;
        if (!(bones ? readBoneTimeline(target, kind, keys, w, anim) : readSlotTimeline(target, kind, keys, w, anim)))
          return false;
      }
    }
    return true;
  }

  /// Reads a key's time, checking that keys come in order.
  bool keyTime(const Json& key, float& last, float& out, const std::string& where, size_t index) {
    const std::string at = where + " key " + std::to_string(index);
    if (!object(key, at) || !number(key, "time", 0, out, at)) return false;
    if (out < 0) return fail(at + ": negative time");
    if (out < last) return fail(at + ": keys are not in time order");
    last = out;
    return true;
  }

  bool curve(const Json& key, Curve& c, const std::string& where) {
    const auto it = key.find("curve");
    c = Curve{};
    if (it == key.end() || it->is_null()) return true;
    if (it->is_string()) {
      const auto& s = it->get_ref<const std::string&>();
      if (s == "stepped") {
        c.type = Curve::Type::Stepped;
        return true;
      }
      if (s == "linear") return true;
      return fail(where + ": unknown curve " + inQuotes(s));
    }
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    if (it->is_number()) {
      // 3.8: curve is cx1, c2..c4 the other control values.
      if (!number(key, "curve", 0, cx1, where) || !number(key, "c2", 0, cy1, where) ||
          !number(key, "c3", 1, cx2, where) || !number(key, "c4", 1, cy2, where))
        return false;
    } else if (it->is_array() && it->size() == 4) {
      // 3.7: [cx1, cy1, cx2, cy2].
      float v[4];
      for (size_t i = 0; i < 4; ++i) {
        const Json& e = (*it)[i];
        if (!e.is_number() || !std::isfinite(e.get<double>())) return fail(where + ": curve values must be numbers");
        v[i] = static_cast<float>(e.get<double>());
      }
      cx1 = v[0], cy1 = v[1], cx2 = v[2], cy2 = v[3];
    } else {
      return fail(where + ": curve must be \"stepped\", a number or four numbers");
    }
    // Time must not run backwards inside a segment: keep the x controls in [0, 1].
    c.type = Curve::Type::Bezier;
    c.cx1 = std::clamp(cx1, 0.f, 1.f);
    c.cy1 = cy1;
    c.cx2 = std::clamp(cx2, 0.f, 1.f);
    c.cy2 = cy2;
    return true;
  }

  bool readBoneTimeline(int bone, const std::string& kind, const Json& keys, const std::string& where,
                        Animation& anim) {
    CurveTimeline t;
    t.target = bone;
    float def = 0, unit = 1;
    if (kind == "rotate") {
      t.kind = CurveTimeline::Kind::Rotate;
    } else if (kind == "translate") {
      t.kind = CurveTimeline::Kind::Translate;
      unit = scale_;
    } else if (kind == "scale") {
      t.kind = CurveTimeline::Kind::Scale;
      def = 1;
    } else if (kind == "shear") {
      t.kind = CurveTimeline::Kind::Shear;
    } else if (kind == "translatex" || kind == "translatey" || kind == "scalex" || kind == "scaley" ||
               kind == "shearx" || kind == "sheary" || kind == "inherit") {
      return fail(where + ": a 4.x timeline, which this runtime does not read");
    } else {
      return fail(where + ": unknown bone timeline");
    }
    if (!keys.is_array()) return fail(where + " must be an array of keys");
    if (keys.empty()) return true;
    float last = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
      const Json& k = keys[i];
      float time = 0;
      if (!keyTime(k, last, time, where, i)) return false;
      const std::string at = where + " key " + std::to_string(i);
      t.times.push_back(time);
      if (t.kind == CurveTimeline::Kind::Rotate) {
        if (!k.contains("angle") && k.contains("value")) return fail(at + ": \"value\" is from a 4.x file");
        float angle = 0;
        if (!number(k, "angle", 0, angle, at)) return false;
        t.values.push_back(angle);
      } else {
        float x = 0, y = 0;
        if (!number(k, "x", def, x, at) || !number(k, "y", def, y, at)) return false;
        t.values.push_back(x * unit);
        t.values.push_back(y * unit);
      }
      Curve c;
      if (!curve(k, c, at)) return false;
      t.curves.push_back(c);
    }
    anim.duration = std::max(anim.duration, t.times.back());
    anim.curves.push_back(std::move(t));
    return true;
  }

  bool readSlotTimeline(int slot, const std::string& kind, const Json& keys, const std::string& where,
                        Animation& anim) {
    if (kind == "twoColor") return fail(where + ": two-colour tint keys are not supported");
    if (kind == "rgba" || kind == "rgb" || kind == "alpha" || kind == "rgba2" || kind == "rgb2" || kind == "sequence")
      return fail(where + ": a 4.x timeline, which this runtime does not read");
    if (kind != "attachment" && kind != "color") return fail(where + ": unknown slot timeline");
    if (!keys.is_array()) return fail(where + " must be an array of keys");
    if (keys.empty()) return true;
    float last = 0;
    if (kind == "attachment") {
      AttachmentTimeline t;
      t.slot = slot;
      for (size_t i = 0; i < keys.size(); ++i) {
        float time = 0;
        if (!keyTime(keys[i], last, time, where, i)) return false;
        std::string name;
        bool present = false;
        if (!string(keys[i], "name", name, where + " key " + std::to_string(i), &present)) return false;
        t.times.push_back(time);
        t.names.push_back(present ? intern(name) : -1);
      }
      anim.duration = std::max(anim.duration, t.times.back());
      anim.attachments.push_back(std::move(t));
      return true;
    }
    CurveTimeline t;
    t.kind = CurveTimeline::Kind::Color;
    t.target = slot;
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::string at = where + " key " + std::to_string(i);
      float time = 0;
      Color c;
      Curve cv;
      if (!keyTime(keys[i], last, time, where, i) || !color(keys[i], "color", c, at) || !curve(keys[i], cv, at))
        return false;
      t.times.push_back(time);
      t.values.insert(t.values.end(), {c.r, c.g, c.b, c.a});
      t.curves.push_back(cv);
    }
    anim.duration = std::max(anim.duration, t.times.back());
    anim.curves.push_back(std::move(t));
    return true;
  }

  bool readDrawOrder(const Json& keys, const std::string& where, Animation& anim) {
    const int n = static_cast<int>(data_->slots.size());
    float last = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::string at = where + " key " + std::to_string(i);
      float time = 0;
      if (!keyTime(keys[i], last, time, where, i)) return false;
      std::vector<int> order;
      bool good = true;
      if (const Json* offsets = section(keys[i], "offsets", true, at, good)) {
        // Each listed slot moves to its setup index plus its offset; the others keep their
        // setup order in the places left.
        order.assign(static_cast<size_t>(n), -1);
        std::vector<bool> moved(static_cast<size_t>(n), false);
        for (const Json& o : *offsets) {
          if (!object(o, at + " offset")) return false;
          std::string slotName;
          int offset = 0;
          if (!string(o, "slot", slotName, at) || !integer(o, "offset", 0, offset, at)) return false;
          const int slot = data_->findSlot(slotName);
          if (slot < 0) return fail(at + ": no such slot " + inQuotes(slotName));
          const long target = static_cast<long>(slot) + offset;
          if (moved[static_cast<size_t>(slot)] || target < 0 || target >= n || order[static_cast<size_t>(target)] >= 0)
            return fail(at + ": offset of slot " + inQuotes(slotName) + " leaves the draw order or collides");
          order[static_cast<size_t>(target)] = slot;
          moved[static_cast<size_t>(slot)] = true;
        }
        int next = 0;
        for (int s = 0; s < n; ++s) {
          if (moved[static_cast<size_t>(s)]) continue;
          while (order[static_cast<size_t>(next)] >= 0) ++next;
          order[static_cast<size_t>(next)] = s;
        }
      }
      if (!good) return false;
      anim.drawOrder.times.push_back(time);
      anim.drawOrder.orders.push_back(std::move(order));
    }
    if (!anim.drawOrder.times.empty()) anim.duration = std::max(anim.duration, anim.drawOrder.times.back());
    return true;
  }

  bool readEventKeys(const Json& keys, const std::string& where, Animation& anim) {
    float last = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::string at = where + " key " + std::to_string(i);
      EventKey k;
      if (!keyTime(keys[i], last, k.time, where, i)) return false;
      std::string name;
      if (!string(keys[i], "name", name, at)) return false;
      k.event = data_->findEvent(name);
      if (k.event < 0) return fail(at + ": event " + inQuotes(name) + " is not defined");
      const EventData& def = data_->events[static_cast<size_t>(k.event)];
      if (!integer(keys[i], "int", def.intValue, k.intValue, at) ||
          !number(keys[i], "float", def.floatValue, k.floatValue, at) ||
          !string(keys[i], "string", k.stringValue, at, nullptr, def.stringValue))
        return false;
      anim.events.push_back(std::move(k));
    }
    if (!anim.events.empty()) anim.duration = std::max(anim.duration, anim.events.back().time);
    return true;
  }

  std::shared_ptr<const Atlas> atlas_;
  float scale_;
  std::shared_ptr<SkeletonData> data_;
  std::string error_;
};

}  // namespace

Result<std::shared_ptr<const SkeletonData>> readSkeletonData(std::string_view json, std::shared_ptr<const Atlas> atlas,
                                                             float scale, std::string_view fileName) {
  return Reader(std::move(atlas), scale, fileName).run(json);
}

}  // namespace pf::skeleton
