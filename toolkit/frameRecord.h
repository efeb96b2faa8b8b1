#pragma once
// The frame record: one step of a stage script or of an idle sequence of the hub. A record is
// a flat set of optional fields; an absent field has no effect. Times are in milliseconds,
// positions in content units of the 750 x 1334 screen.
//
//   hero        the character the record acts on and, on a line, the speaker: "hero" (the
//               three hero views together) or another character key ("ghost1", "easel", ...)
//   goTo        the marker the character walks to
//   time        the walk's duration; without goTo the wait; without hero the camera move's
//   animation   the character's base animation, restarted looping
//   skin        the character's skin
//   facing      the view shown (hero) or the mirroring (others): Front, Left, Right
//   flip        true: the mirroring toggles
//   item, slot  the attachment put in the slot (a slot without an item changes nothing)
//   maku        the stage curtain opens or closes
//   position    the camera's target: Left, Center or Right of the stage
//   playsound   a sound below "SFX/", played once
//   text, texten                              the line in Japanese and in English
//   answer, wrong1, wrong2 (+ ...en forms)    a question's right and wrong answers
//
// Lists of records are read once, when their script is loaded, by readFrames: every field is
// checked for its type and value there, and a record with an unknown field is refused (a
// misspelt field would otherwise be silently ignored). The lists are shared and immutable,
// so the players that step through them copy nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Result.h"

namespace game {

struct FrameRecord {
  enum class Facing { Front, Left, Right };  ///< "f", "l", "r"
  enum class Maku { Open, Close };           ///< "open", "close"
  enum class Position { Left, Center, Right };

  std::optional<std::string> hero;
  std::optional<std::string> goTo;
  std::optional<int> time;  ///< ms, 0 or more
  std::optional<std::string> animation;
  std::optional<std::string> skin;
  std::optional<Facing> facing;
  std::optional<bool> flip;
  std::optional<std::string> item;
  std::optional<std::string> slot;
  std::optional<Maku> maku;
  std::optional<Position> position;
  std::optional<std::string> playsound;
  std::optional<std::string> text, texten;
  std::optional<std::string> answer, wrong1, wrong2;
  std::optional<std::string> answeren, wrong1en, wrong2en;

  /// A line (or a question): the record has `text`.
  bool isLine() const { return text.has_value(); }
  /// Whether the mirroring toggles (`flip` true).
  bool flips() const { return flip.value_or(false); }

  bool operator==(const FrameRecord&) const = default;
};

/// A script or an idle sequence: records in the order played.
using FrameList = std::vector<FrameRecord>;
/// A list as the players hold it: shared, never changed once read.
using Frames = std::shared_ptr<const FrameList>;

/// Reads a JSON list of records. A record that is not an object, a field of the wrong type
/// or value, or an unknown field is a failure naming `source` and the record, counted from 1
/// ("data-noh1: record 3: \"time\" is not a whole number from 0 to 3600000").
pf::Result<Frames> readFrames(const nlohmann::json& list, std::string_view source);

/// Makes a shared list of records written in code.
Frames makeFrames(FrameList records);

}  // namespace game
