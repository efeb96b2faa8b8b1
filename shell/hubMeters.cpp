// The hub's money and energy displays.

#include <cmath>

#include "platform/store/Store.h"
#include "shell/hubState.h"
#include "toolkit/globals.h"

namespace game {
namespace {

// The amount stays on one line: a long one is drawn smaller until it fits its box.
void showMoney(const HubMeters& meters) {
  if (!meters.moneyLabel || !meters.moneyLabel->myText) return;
  auto& label = *meters.moneyLabel->myText;
  label.setText(std::to_string(meters.money));
  label.setFontSize(meters.moneyFontSize);
  const float wrap = label.wrapWidth();
  label.setWrapWidth(0);
  const float natural = label.width();
  label.setWrapWidth(wrap);
  if (wrap > 0 && natural > wrap) label.setFontSize(std::floor(meters.moneyFontSize * wrap / natural));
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
  showMoney(h->meters);
}

void liftSpendAboveStrips(const HubMeters& meters, const pf::GroupPtr& hubGroup) {
  if (meters.spend && meters.spend->myText) hubGroup->insert(meters.spend->myText);
}

void moneySpent(pf::App& app, int64_t amount) {
  auto& meters = hub(app).meters;
  meters.money -= amount;
  showMoney(meters);
  showSpend(app, meters, amount);
}

}  // namespace game
