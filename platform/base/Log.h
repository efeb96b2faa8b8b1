#pragma once
// Where a service writes its log lines. Every line of the game goes through App::log (which
// prints it and keeps it for the tests); a service that needs nothing else of the App is
// handed this instead of the App. Empty: the lines are dropped (a service tested alone).

#include <functional>
#include <string>

namespace pf {

using LogSink = std::function<void(const std::string& line)>;

/// `log` itself, or for an empty one a sink that drops the lines, so that a service that keeps
/// it can always call it.
inline LogSink orDropped(LogSink log) {
  if (log) return log;
  return [](const std::string&) {};
}

}  // namespace pf
