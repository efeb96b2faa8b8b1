// The money file ("monney.json") on arbitrary bytes, as a player's folder may hold it: reading
// it never stops the game and gives an amount that is never negative; that amount saved and
// read again is the same; a payment (a lesson's, a show's, a minigame's) adds to it and never
// wraps round, and a purchase's spending never takes it below nothing.

#include <cstddef>
#include <cstdint>

#include "fuzz/saveFolder.h"
#include "shell/hubSave.h"

namespace hubSave = game::hubSave;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzing::SaveFolder folder("money-fuzz");
  const auto opened = folder.storeWith("monney.json", data, size);
  pf::Store& store = *opened;

  const int64_t money = hubSave::readMoney(store);
  if (money < 0) __builtin_trap();
  if (!hubSave::saveMoney(store, money) || hubSave::readMoney(store) != money) __builtin_trap();

  const int64_t pay = size > 0 ? data[size - 1] : 15;
  if (!hubSave::payMoney(store, pay)) __builtin_trap();
  const int64_t paid = hubSave::readMoney(store);
  if (paid < money || paid != hubSave::paidIn(money, pay)) __builtin_trap();

  if (!hubSave::saveMoney(store, paid - 1000) || hubSave::readMoney(store) < 0) __builtin_trap();
  return 0;
}
