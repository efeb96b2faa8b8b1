/*
 * Reads stored chapter ticks into a fixed array and turns them back into JSON; ticked only returns
 * the changed content and leaves the saving to its caller.
 */
#include "lessons/ticks.h"

namespace game::ticks {

namespace {

nlohmann::json toJson(const Ticks& t) {
  auto list = nlohmann::json::array();
  for (bool b : t) list.push_back(b);
  return list;
}

}  // namespace

Ticks read(pf::Store& store, const std::string& file) {
  Ticks t{};
  auto doc = store.load(file);
  if (!doc || !doc->is_array()) return t;
  // A shorter array leaves the other ticks false and extra elements are ignored; the type is
  // tested before get, so a number counts as false.
  for (size_t i = 0; i < t.size() && i < doc->size(); ++i) t[i] = (*doc)[i].is_boolean() && (*doc)[i].get<bool>();
  return t;
}

Ticks readOrCreate(pf::Store& store, const std::string& file) {
  // A missing file reads as these ticks: losing this save loses nothing.
  if (!store.exists(file)) store.save(file, toJson(Ticks{}), pf::Store::OnFailure::quiet);
  return read(store, file);
}

std::optional<nlohmann::json> ticked(pf::Store& store, const std::string& file, int chapter) {
  if (chapter < 1 || chapter > kChapters) return std::nullopt;
  Ticks t = read(store, file);
  t[static_cast<size_t>(chapter - 1)] = true;
  return toJson(t);
}

}  // namespace game::ticks
