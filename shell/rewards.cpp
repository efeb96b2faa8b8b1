/*
 * Builds the starting unlock table as one nested JSON literal, made anew on each call, so a caller
 * may change what it gets without touching another's.
 */
#include "shell/rewards.h"

namespace game::rewards {

nlohmann::json defaults() {
  using nlohmann::json;
  // A brace list made up only of pairs that start with a string becomes a JSON object. The empty
  // group needs json::object() spelt out, since bare braces would give null.
  return json{
      {"upperItems",
       {{"dengaku", false},
        {"sushi", false},
        {"takoyaki", false},
        {"kamigacha", true},
        {"yukata", true},
        {"montsuki", false},
        {"karaori", false},
        {"renjishi", false},
        {"sukeroku", false},
        {"kurogo", false},
        {"kamishimo", false}}},
      {"hairStyles", json::object()},
      {"heya1", {{"zabuton", true}, {"table", true}, {"bonsai", true}, {"portrait", true}, {"kakejiku", true}}},
      {"nohRoom", {{"karaori", false}, {"sugatami", false}, {"kendai", false}, {"tansu", false}, {"tana", false}}},
      {"kabukiRoom", {{"wig", false}, {"byobu", false}, {"fan", false}, {"mirror", false}, {"costume", false}}},
      {"bunrakuRoom",
       {{"tana", false}, {"puppet1", false}, {"puppet2", false}, {"kendai", false}, {"shamisen", false}}},
  };
}

}  // namespace game::rewards
