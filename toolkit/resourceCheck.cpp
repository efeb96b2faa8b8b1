/*
 * Checks a resource folder against JSON requirement files and returns the problems as messages.
 * findRequirementFiles lists the files, checkFiles parses each one and passes it to check, which
 * runs a new Checker over its plain files, maps and skeletons in that order. The Checker's methods
 * add to one shared problem list and carry on where they can, so a single run reports many faults
 * at once. Checking a map or a skeleton also checks image files that it refers to.
 */
#include "toolkit/resourceCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/base/JsonReader.h"
#include "platform/resource/Resources.h"
#include "toolkit/resourceFiles.h"
#include "toolkit/tiledJson.h"

namespace game::rescheck {

using nlohmann::json;

namespace {

std::string q(std::string_view s) { return "\"" + std::string(s) + "\""; }

/// A name member; one of another type is not a name (the file is checked, not trusted).
std::string text(const json& o, std::string_view key) { return pf::JsonReader::stringIf(o, key).value_or(""); }

/// Names in a requirement member: a list of strings (anything else is a fault of the file).
std::vector<std::string> names(const json& req, std::string_view key, std::vector<std::string>& problems,
                               const std::string& where) {
  // An absent member counts as an empty list, so a requirement file may leave out what it does not
  // need. A bad entry is reported and the other names are still returned.
  std::vector<std::string> out;
  auto it = req.find(key);
  if (it == req.end()) return out;
  if (!it->is_array()) {
    problems.push_back(where + ": " + q(key) + " must be a list of names");
    return out;
  }
  for (const auto& v : *it) {
    if (v.is_string())
      out.push_back(v.get<std::string>());
    else
      problems.push_back(where + ": " + q(key) + " holds a non-string entry");
  }
  return out;
}

// Holds the state of one run over one requirement document. The problems stay in the order they
// were found, and run never clears them, so a second run on the same Checker would repeat the
// first one's messages.
class Checker {
 public:
  Checker(const std::filesystem::path& dir, std::string source) : res_(dir), source_(std::move(source)) {}

  std::vector<std::string> run(const json& req) {
    if (!req.is_object()) {
      fail("the requirements are not a JSON object");
      return problems_;
    }
    for (const char* key : {"files", "fonts", "images", "sounds"})
      for (const auto& f : names(req, key, problems_, source_)) requireFile(f, "");
    if (auto m = req.find("maps"); m != req.end()) {
      if (!m->is_object())
        fail("\"maps\" must be an object of map files");
      else
        for (const auto& [file, spec] : m->items()) checkMap(file, spec);
    }
    if (auto s = req.find("skeletons"); s != req.end()) {
      if (!s->is_object())
        fail("\"skeletons\" must be an object of skeleton folders");
      else
        for (const auto& [folder, spec] : s->items()) checkSkeleton(folder, spec);
    }
    return problems_;
  }

 private:
  void fail(const std::string& what) { problems_.push_back(source_ + ": " + what); }

  // Tests the form of the path before looking it up, so a path that leads out of the folder gets
  // its own message. neededBy names the user of the file: with "m.json tile image" a lost a.png is
  // reported as "a.png" is missing (m.json tile image).
  bool requireFile(const std::string& path, const std::string& neededBy) {
    if (!pf::Resources::isSafeRelative(path)) {
      fail(q(path) + (neededBy.empty() ? "" : " (" + neededBy + ")") + " is not a path inside the resource folder");
      return false;
    }
    if (res_.exists(path)) return true;
    fail(q(path) + " is missing" + (neededBy.empty() ? "" : " (" + neededBy + ")"));
    return false;
  }

  // An empty result means that the problem has already been reported, so callers just stop.
  std::optional<json> readJson(const std::string& path, const std::string& what) {
    if (!requireFile(path, what)) return std::nullopt;
    // Text that cannot be read becomes an empty string, which is not valid JSON and so ends as a
    // parse error.
    auto parsed = pf::parseJson(res_.readText(path).value_or(""), path);
    if (!parsed) {
      fail(parsed.error());
      return std::nullopt;
    }
    return std::move(*parsed);
  }

  // --- Maps ---

  struct MapObjectInfo {
    std::string type;
    // Only names are kept, because a requirement asks whether a property is present, not what its
    // value is.
    std::set<std::string> properties;  // the layer's and its own
  };

  void checkMap(const std::string& file, const json& spec) {
    const std::string where = file;
    auto map = readJson(file, "map");
    if (!map) return;
    // Comes after the map was read, so a missing or broken map is reported whatever its
    // requirement looks like.
    if (!spec.is_object()) {
      fail(where + ": the requirement must be an object");
      return;
    }
    std::set<std::string> layers;
    // Objects may share a name. Equal keys keep their order of insertion, which is the order of
    // the layers in the map, and checkObject relies on that to find the last one.
    std::multimap<std::string, MapObjectInfo> objects;
    // A fault in the map's structure ends collect early and comes back as an error. The layers and
    // objects may then be half filled, so the checks below are skipped rather than report things
    // as missing that were not reached.
    if (auto read = pf::readJson<bool>(where,
                                       [&] {
                                         collect(*map, file, layers, objects);
                                         return true;
                                       });
        !read) {
      fail(read.error());
      return;
    }
    for (const auto& l : names(spec, "layers", problems_, source_ + ": " + where))
      if (!layers.count(l)) fail(where + ": layer " + q(l) + " is missing");

    auto obj = spec.find("objects");
    if (obj == spec.end()) return;
    // A null want asks only that the object exists; otherwise its type and properties are compared
    // too.
    auto checkObject = [&](const std::string& name, const json* want) {
      auto [lo, hi] = objects.equal_range(name);
      if (lo == hi) {
        fail(where + ": object " + q(name) + " is missing");
        return;
      }
      if (!want) return;
      // The loader's findObject gives the object of the last layer; check that one.
      const MapObjectInfo& info = std::prev(hi)->second;
      if (auto t = want->find("type"); t != want->end() && t->is_string() && info.type != t->get<std::string>())
        fail(where + ": object " + q(name) + " has type " + q(info.type) + ", not " + q(t->get<std::string>()));
      for (const auto& p : names(*want, "properties", problems_, source_ + ": " + where + ": object " + q(name)))
        if (!info.properties.count(p)) fail(where + ": object " + q(name) + " has no property " + q(p));
    };
    // Two forms are accepted: ["ok"] asks only for the object, while {"ok": {"type": "button",
    // "properties": ["goto"]}} also asks for its type and the named property.
    if (obj->is_array()) {
      for (const auto& n : obj->items())
        if (n.value().is_string())
          checkObject(n.value().get<std::string>(), nullptr);
        else
          fail(where + ": \"objects\" holds a non-string entry");
    } else if (obj->is_object()) {
      for (const auto& [n, want] : obj->items()) {
        if (!want.is_object())
          fail(where + ": object " + q(n) + ": the requirement must be an object");
        else
          checkObject(n, &want);
      }
    } else {
      fail(where + ": \"objects\" must be a list or an object");
    }
  }

  // Gathers the names that checkMap compares, and on the way requires the images of tilesets, of
  // single tiles and of button overlays. Those files are checked even when the requirement does
  // not mention them.
  void collect(const json& map, const std::string& file, std::set<std::string>& layers,
               std::multimap<std::string, MapObjectInfo>& objects) {
    if (!map.is_object()) pf::JsonReader::fail({}, "not a map");
    if (auto ts = map.find("tilesets"); ts != map.end() && ts->is_array()) {
      for (const auto& t : *ts) {
        if (!t.is_object()) continue;
        if (auto img = t.find("image"); img != t.end() && img->is_string())
          requireFile(img->get<std::string>(), file + " tileset image");
        // Iterating a JSON object yields its values, so the same loop serves tiles stored as an
        // object and tiles stored as a list.
        if (auto tiles = t.find("tiles"); tiles != t.end() && (tiles->is_object() || tiles->is_array()))
          for (const auto& entry : *tiles)
            if (entry.is_object())
              if (auto img = entry.find("image"); img != entry.end() && img->is_string())
                requireFile(img->get<std::string>(), file + " tile image");
      }
    }
    auto ls = map.find("layers");
    if (ls == map.end() || !ls->is_array()) return;
    for (const auto& l : *ls) {
      if (!l.is_object()) continue;
      const std::string lname = text(l, "name");
      // Added before the type test, so layers of other kinds can also meet a "layers" requirement.
      layers.insert(lname);
      if (text(l, "type") != "objectgroup") continue;
      const auto lprops =
          tiled::readProperties(l.contains("properties") ? &l["properties"] : nullptr, "layer " + q(lname));
      auto os = l.find("objects");
      if (os == l.end() || !os->is_array()) continue;
      for (const auto& o : *os) {
        if (!o.is_object()) continue;
        MapObjectInfo info;
        info.type = text(o, "type");
        // The object's kind may stand under either key; "type" wins when both are filled.
        if (info.type.empty()) info.type = text(o, "class");
        for (const auto& [k, v] : lprops) info.properties.insert(k);
        const std::string oname = text(o, "name");
        const auto props =
            tiled::readProperties(o.contains("properties") ? &o["properties"] : nullptr, "object " + q(oname));
        // The object's own value replaces the layer's, hence the order of the two loops: with "a"
        // on the layer and "b" on the object, the overlay of "b" is required.
        std::string sel;
        for (const auto& [k, v] : lprops)
          if (k == "sel" && v.is_string()) sel = v.get<std::string>();
        for (const auto& [k, v] : props) {
          info.properties.insert(k);
          if (k == "sel" && v.is_string()) sel = v.get<std::string>();
        }
        if (info.type == "button" && !sel.empty()) requireFile(res::gfxPng(sel), file + " overlay of " + q(oname));
        objects.emplace(oname, std::move(info));
      }
    }
  }

  // --- Skeletons ---

  void checkSkeleton(const std::string& folder, const json& spec) {
    const std::string where = folder;
    // The skeleton and its atlas are checked independently, so a fault in one does not hide a
    // fault in the other.
    auto skel = readJson(res::skeletonFile(folder), "skeleton");
    if (requireFile(res::skeletonAtlas(folder), "skeleton")) {
      // Page names are relative to the skeleton's folder: page hero.png of folder hero is looked
      // up as hero/hero.png.
      for (const auto& page : atlasPages(res_.readText(res::skeletonAtlas(folder)).value_or("")))
        requireFile(folder + "/" + page, "atlas page of " + folder);
    }
    if (!skel || !spec.is_object()) {
      if (!spec.is_object()) fail(where + ": the requirement must be an object");
      return;
    }
    const json& s = *skel;
    std::set<std::string> skins, animations, slots, events;
    std::map<std::string, std::set<std::string>> attachments;
    // Attachments are pooled by slot over all skins, so a required attachment counts as present
    // when any skin has it in that slot.
    auto addSkin = [&](const std::string& name, const json& slotMap) {
      skins.insert(name);
      if (!slotMap.is_object()) return;
      for (const auto& [slot, atts] : slotMap.items())
        if (atts.is_object())
          for (const auto& [att, body] : atts.items()) attachments[slot].insert(att);
    };
    if (auto sk = s.find("skins"); sk != s.end()) {
      if (sk->is_array()) {  // 3.8: [{name, attachments}]
        // A skin without attachments is passed on with a null value: its name still counts, and it
        // adds nothing to the pool.
        for (const auto& e : *sk)
          if (e.is_object()) addSkin(text(e, "name"), e.contains("attachments") ? e["attachments"] : json());
      } else if (sk->is_object()) {  // 3.7: {name: {slot: {...}}}
        for (const auto& [name, slotMap] : sk->items()) addSkin(name, slotMap);
      }
    }
    if (auto a = s.find("animations"); a != s.end() && a->is_object())
      for (const auto& [name, body] : a->items()) animations.insert(name);
    if (auto sl = s.find("slots"); sl != s.end() && sl->is_array())
      for (const auto& e : *sl)
        if (e.is_object()) slots.insert(text(e, "name"));
    if (auto ev = s.find("events"); ev != s.end() && ev->is_object())
      for (const auto& [name, body] : ev->items()) events.insert(name);

    // Compares one list of the requirement with the names found in the skeleton; a list that is
    // absent asks for nothing.
    auto need = [&](std::string_view key, const std::set<std::string>& have, std::string_view kind) {
      for (const auto& n : names(spec, key, problems_, source_ + ": " + where))
        if (!have.count(n)) fail(where + ": " + std::string(kind) + " " + q(n) + " is missing");
    };
    need("skins", skins, "skin");
    need("animations", animations, "animation");
    need("slots", slots, "slot");
    need("events", events, "event");
    if (auto a = spec.find("attachments"); a != spec.end()) {
      if (!a->is_object()) {
        fail(where + ": \"attachments\" must be an object of slot names");
      } else {
        for (const auto& [slot, list] : a->items()) {
          // For a slot that no skin fills, this creates an empty set, so each attachment asked of
          // it is reported as missing.
          const auto& have = attachments[slot];
          for (const auto& n : names(*a, slot, problems_, source_ + ": " + where))
            if (!have.count(n)) fail(where + ": attachment " + q(n) + " of slot " + q(slot) + " is missing");
        }
      }
    }
  }

  /// The page image names of an atlas: the first line of each block (blocks are separated
  /// by blank lines), in both the older and the newer layout.
  static std::vector<std::string> atlasPages(const std::string& text) {
    // The lines "hero.png", "size: 64,64", "", "hero2.png" give hero.png and hero2.png: the blank
    // line makes the next line a candidate again.
    std::vector<std::string> pages;
    std::istringstream in(text);
    std::string line;
    bool expectPage = true;
    while (std::getline(in, line)) {
      // With Windows line ends a blank line would still hold "\r", so it would not separate
      // blocks, and page names would end in it.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const auto first = line.find_first_not_of(" \t");
      if (first == std::string::npos) {
        expectPage = true;
        continue;
      }
      // A first line with a colon is taken for an attribute, not a page name, and the rest of its
      // block is skipped as well.
      if (expectPage && line.find(':') == std::string::npos) pages.push_back(line.substr(first));
      expectPage = false;
    }
    return pages;
  }

  pf::Resources res_;
  // Begins each message added by fail, so problems from several requirement files can be told
  // apart.
  std::string source_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> check(const std::filesystem::path& resourceDir, const json& requirements,
                               std::string_view source) {
  return Checker(resourceDir, std::string(source)).run(requirements);
}

// A file that cannot be read or parsed adds its own problem and the loop goes on, so one bad file
// does not hide the problems of the others.
std::vector<std::string> checkFiles(const std::filesystem::path& resourceDir,
                                    const std::vector<std::filesystem::path>& requirementFiles) {
  std::vector<std::string> problems;
  for (const auto& f : requirementFiles) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // A failed open leaves the stream in a failed state, which is still set after the copy.
    if (!in) {
      problems.push_back(f.string() + ": not readable");
      continue;
    }
    auto req = pf::parseJson(ss.str(), f.string());
    if (!req) {
      problems.push_back(req.error());
      continue;
    }
    auto p = check(resourceDir, *req, f.string());
    problems.insert(problems.end(), p.begin(), p.end());
  }
  return problems;
}

// Looks only in the direct subfolders of sourceRoot. When the root cannot be opened, the error
// code keeps the iterator from throwing and the list comes back empty.
std::vector<std::filesystem::path> findRequirementFiles(const std::filesystem::path& sourceRoot) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(sourceRoot, ec)) {
    const auto f = e.path() / "required-resources.json";
    if (e.is_directory() && std::filesystem::is_regular_file(f, ec)) out.push_back(f);
  }
  // Directory order is unspecified; sorting keeps the order of the reported problems the same from
  // run to run.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace game::rescheck
