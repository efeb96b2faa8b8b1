// The hub's money and energy displays and the unlocks of the strip items.

#include "platform/store/Store.h"
#include "shell/hubState.h"
#include "toolkit/globals.h"

namespace game {
namespace {

void applyUnlock(StripItem& item, bool forSale) {
  auto& image = item.item->display();
  const float labels = forSale ? 1.f : 0.3f;
  if (!forSale) {
    image.effect.kind = pf::FillEffect::Kind::Saturate;
    image.effect.intensity = 0;
  } else if (image.effect.kind != pf::FillEffect::Kind::None) {
    image.effect.intensity = 1;
  }
  if (item.nameObject && item.nameObject->myText) item.nameObject->myText->alpha = labels;
  // An owned item (its tick shows) had its price and coin hidden when it was bought; a later
  // reload of the unlocks must not bring back a price for something already owned.
  const bool owned = item.tick && item.tick->display().alpha > 0;
  if (item.priceLabel && item.priceLabel->myText && !owned) item.priceLabel->myText->alpha = labels;
  item.locked = !forSale;
}

void applyGroup(Strip& strip, const nlohmann::json& group) {
  if (!group.is_object()) return;
  for (auto& [key, value] : group.items()) {
    if (!value.is_boolean()) continue;
    for (auto& item : strip.items)
      if (item.key == key) applyUnlock(item, value.get<bool>());
  }
}

}  // namespace

void updateEnegry(pf::App& app) {
  auto* hp = app.findState<HubState>();
  if (!hp) return;
  auto& h = *hp;
  auto& g = globals(app);
  h.energy = hubSave::readEnergy(app.state<pf::Store>());
  g.hungry = h.energy == 0;
  if (auto stop = g.stopAnimation) stop();
  if (auto resume = g.resumeAnimation) resume();

  // Pieces that pop in: the k-th (from 0) starts at 100 k ms; each lasts 100 N ms.
  std::vector<size_t> popping;
  for (size_t i = 0; i < h.meter.size(); ++i) {
    auto& piece = h.meter[i]->display();
    if (static_cast<int>(i) + 1 > h.energy)
      piece.alpha = 0;
    else if (piece.alpha == 0)
      popping.push_back(i);
  }
  const int n = static_cast<int>(popping.size());
  for (int k = 0; k < n; ++k) {
    auto piece = h.meter[popping[static_cast<size_t>(k)]]->displayPtr();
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
  h->money = hubSave::readMoney(app.state<pf::Store>());
  if (h->moneyLabel && h->moneyLabel->myText) h->moneyLabel->myText->setText(std::to_string(h->money));
}

void loadRewards(pf::App& app) {
  auto* h = app.findState<HubState>();
  if (!h) return;
  const auto table = hubSave::readRewards(app.state<pf::Store>());
  applyGroup(h->upper, table["upperItems"]);
  constexpr std::array<const char*, 4> groups{"heya1", "nohRoom", "kabukiRoom", "bunrakuRoom"};
  for (size_t i = 0; i < 4; ++i) applyGroup(h->lower[i], table[groups[i]]);
}

void showSpend(pf::App& app, int amount) {
  auto& h = hub(app);
  if (!h.spend || !h.spend->myText) return;
  auto label = h.spend->myText;
  app.tweens().cancelTarget(label.get());
  label->y = h.spendRestY;
  label->alpha = 1;
  label->setText("-" + std::to_string(amount));
  std::weak_ptr<pf::Text> weak = label;
  const float rest = h.spendRestY;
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

void spendMoney(pf::App& app, int amount) {
  auto& h = hub(app);
  h.money -= amount;
  hubSave::saveMoney(app.state<pf::Store>(), h.money);
  if (h.moneyLabel && h.moneyLabel->myText) h.moneyLabel->myText->setText(std::to_string(h.money));
  showSpend(app, amount);
}

}  // namespace game
