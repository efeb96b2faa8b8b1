// The hub's money and energy displays.

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/store/Store.h"
#include "shell/hubState.h"
#include "toolkit/globals.h"

namespace game {
namespace {

/// The smallest size of text a player reads, in content units (11 pt on a 6-inch phone).
constexpr float kSmallestReadable = 22;

/// An amount in a few digits and the unit of its language: "922京", "9223Q" (never more than
/// it is); for amounts too long to be read whole in the label.
std::string shortAmount(int64_t money, const std::string& language) {
  struct Unit {
    int64_t size;
    const char* name;
  };
  static constexpr Unit kJp[] = {{10000000000000000, "京"}, {1000000000000, "兆"}, {100000000, "億"}, {10000, "万"}};
  static constexpr Unit kEn[] = {
      {1000000000000000, "Q"}, {1000000000000, "T"}, {1000000000, "B"}, {1000000, "M"}, {1000, "K"}};
  const auto pick = [money](const auto& units) {
    // The smallest unit that leaves at most four digits.
    std::string out = std::to_string(money);
    for (const Unit& u : units)
      if (money / u.size > 0 && money / u.size < 10000) out = std::to_string(money / u.size) + u.name;
    return out;
  };
  return language == "jp" ? pick(kJp) : pick(kEn);
}

/// Fits `text` on one line of the label: at its map size, or smaller as far as `smallest`.
/// False when it needs to be smaller still.
bool fitLabel(pf::Text& label, const std::string& text, float size, float smallest) {
  label.setText(text);
  label.setFontSize(size);
  const float wrap = label.wrapWidth();
  label.setWrapWidth(0);
  const float natural = label.width();
  label.setWrapWidth(wrap);
  if (wrap <= 0 || natural <= wrap) return true;
  const float fitted = std::floor(size * wrap / natural);
  label.setFontSize(std::max(fitted, smallest));
  return fitted >= smallest;
}

// The amount stays on one line and readable: a long one is drawn smaller until it fits its
// box, and one that would have to be smaller than a player can read is shortened.
void showMoney(const HubMeters& meters, const std::string& language) {
  if (!meters.moneyLabel || !meters.moneyLabel->myText) return;
  auto& label = *meters.moneyLabel->myText;
  const float scale = label.xScale > 0 ? label.xScale : 1;
  const float smallest = std::min(meters.moneyFontSize, kSmallestReadable / scale);
  if (!fitLabel(label, std::to_string(meters.money), meters.moneyFontSize, smallest))
    fitLabel(label, shortAmount(meters.money, language), meters.moneyFontSize, smallest);
}

// The float rises from its resting place and fades; a new spend starts it again.
void showSpend(pf::App& app, const HubMeters& meters, int64_t amount) {
  if (!meters.spend || !meters.spend->myText) return;
  auto label = meters.spend->myText;
  app.tweens().cancelTarget(label.get());
  label->y = meters.spendRestY;
  label->alpha = 1;
  label->setText("-" + std::to_string(amount));
  std::weak_ptr<pf::Text> weak = label;
  const float rest = meters.spendRestY;
  pf::TweenParams p;
  p.to = {{"y", rest - 150}, {"alpha", 0}};
  p.timeMs = 800;
  p.onComplete = [weak, rest] {
    if (auto l = weak.lock()) {
      l->alpha = 0;
      l->y = rest;
    }
  };
  app.tweens().to(label, std::move(p));
}

}  // namespace

void buildMeters(pf::App& app, HubMeters& meters, const MapGroup& overlay) {
  for (size_t i = 0; i < meters.energyPieces.size(); ++i) {
    meters.energyPieces[i] = requireObject(overlay, "m" + std::to_string(i + 1));
    meters.energyPieces[i]->display().alpha = 0;
  }
  updateEnegry(app);
  auto& published = hub(app).published;
  published.put(app, &Globals::updateEnegry, [&app] { updateEnegry(app); });
  meters.moneyLabel = requireObject(overlay, "money");
  if (auto t = meters.moneyLabel->myText) meters.moneyFontSize = t->fontSize();
  meters.spend = requireObject(overlay, "moneyminusreg");
  if (auto t = meters.spend->myText) {
    meters.spendRestY = t->y;
    t->alpha = 0;
  }
  published.put(app, &Globals::updateMoney, [&app] { updateMoney(app); });
  updateMoney(app);
}

void updateEnegry(pf::App& app) {
  auto* hp = app.findState<HubState>();
  if (!hp) return;
  hp->meters.energy = hubSave::readEnergy(app.store());
  showEnergy(app);
}

void showEnergy(pf::App& app) {
  auto& meters = hub(app).meters;
  auto& g = globals(app);
  g.hungry = meters.energy == 0;
  if (auto stop = g.stopAnimation) stop();
  if (auto resume = g.resumeAnimation) resume();

  // Pieces that pop in: the k-th (from 0) starts at 100 k ms; each lasts 100 N ms.
  std::vector<size_t> popping;
  for (size_t i = 0; i < meters.energyPieces.size(); ++i) {
    auto& piece = meters.energyPieces[i]->display();
    if (static_cast<int>(i) + 1 > meters.energy)
      piece.alpha = 0;
    else if (piece.alpha == 0)
      popping.push_back(i);
  }
  const int n = static_cast<int>(popping.size());
  for (int k = 0; k < n; ++k) {
    auto piece = meters.energyPieces[popping[static_cast<size_t>(k)]]->displayPtr();
    piece->xScale = piece->yScale = 1.5f;
    pf::TweenParams p;
    p.to = {{"alpha", 1}, {"xScale", 1}, {"yScale", 1}};
    p.delayMs = 100 * k;
    p.timeMs = 100 * n;
    app.tweens().to(piece, std::move(p));
  }
}

void updateMoney(pf::App& app) {
  auto* h = app.findState<HubState>();
  if (!h) return;
  h->meters.money = hubSave::readMoney(app.store());
  showMoney(h->meters, globals(app).language);
}

void relabelMoney(pf::App& app) {
  if (auto* h = app.findState<HubState>()) showMoney(h->meters, globals(app).language);
}

void liftSpendAboveStrips(const HubMeters& meters, const pf::GroupPtr& hubGroup) {
  if (meters.spend && meters.spend->myText) hubGroup->insert(meters.spend->myText);
}

void moneySpent(pf::App& app, int64_t amount) {
  auto& meters = hub(app).meters;
  meters.money -= amount;
  showMoney(meters, globals(app).language);
  showSpend(app, meters, amount);
}

}  // namespace game
