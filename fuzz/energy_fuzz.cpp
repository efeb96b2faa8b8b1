// The energy file ("energy.json") on arbitrary bytes: reading it never stops the game and
// gives an energy from 0 to 15; saved and read again it is the same; the energy a lesson or
// a show takes, and the energy food gives, stay in that range.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/saveFolder.h"
#include "shell/hubSave.h"

namespace hubSave = game::hubSave;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzing::SaveFolder folder("energy-fuzz");
  const auto opened = folder.storeWith("energy.json", data, size);
  pf::Store& store = *opened;

  const int energy = hubSave::readEnergy(store);
  if (energy < 0 || energy > hubSave::kMaxEnergy) __builtin_trap();
  if (!hubSave::saveEnergy(store, energy) || hubSave::readEnergy(store) != energy) __builtin_trap();

  if (energy > 0 && (!hubSave::saveEnergy(store, energy - 1) || hubSave::readEnergy(store) != energy - 1))
    __builtin_trap();
  const int fed = std::min(hubSave::kMaxEnergy, hubSave::readEnergy(store) + 5);
  if (!hubSave::saveEnergy(store, fed) || hubSave::readEnergy(store) != fed) __builtin_trap();
  return 0;
}
