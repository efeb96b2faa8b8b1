#pragma once
// A plain figure that stands in for a character object in the tests of the two frame players:
// it records what is asked of it (position, scale, alpha, animation, skin, items, mirroring,
// group, talk) and plays or stops as told.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/stageCast.h"

namespace game::test {

class Figure final : public game::StageCharacter {
 public:
  explicit Figure(std::string n) : name_(std::move(n)) {}
  std::string name_, animation, skin;
  std::map<std::string, std::string> items;
  double x = 0, y = 0, sx = 1, sy = 1, alpha = 1;
  bool flip = false, playing = true, removed = false;
  pf::GroupPtr layer;    ///< the group it was last moved into
  bool talking = false;  ///< track 2 holds "talk"
  int talkTracks = 0;    ///< animations laid on track 2 since it was last cleared

  const std::string& characterName() const override { return name_; }
  std::optional<double> getNumber(std::string_view f) const override {
    if (f == "x") return x;
    if (f == "y") return y;
    if (f == "scaleX") return sx;
    if (f == "scaleY") return sy;
    if (f == "alpha") return alpha;
    return std::nullopt;
  }
  bool setNumber(std::string_view f, double v) override {
    double* field = f == "x"        ? &x
                    : f == "y"      ? &y
                    : f == "scaleX" ? &sx
                    : f == "scaleY" ? &sy
                    : f == "alpha"  ? &alpha
                                    : nullptr;
    if (!field) return false;
    *field = v;
    return true;
  }
  bool tweenAlive() const override { return !removed; }
  bool flipX() const override { return flip; }
  void setFlipX(bool f) override { flip = f; }
  void changeAnim(const std::string& a) override {
    animation = a;
    playing = true;
  }
  void combineAnim(const std::string& a) override {
    talking = a == "talk";
    ++talkTracks;
  }
  void stopTrack(int) override {
    talking = false;
    talkTracks = 0;
    items.clear();  // the setup pose
  }
  void changeSkin(const std::string& s) override {
    skin = s;
    items.clear();
  }
  void changeItem(const std::string& slot, const std::string& item) override { items[slot] = item; }
  void changeGroup(const pf::GroupPtr& g) override { layer = g; }
  pf::GroupPtr group() const override { return layer; }
  void stopAnimation() override { playing = false; }
  void remove() override {
    playing = false;
    removed = true;
  }
  bool animationIsPlaying() const override { return playing; }
};

}  // namespace game::test
