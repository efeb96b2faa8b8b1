// The monkey's command line: random hands on the headless game, its promises checked after
// every event (tools/monkey/monkey.h).
//
//   monkey [--seed N] [--events N] [--start fresh|firstrun|rich|poor] [--locale en|ja]
//          [--seeds FILE] [--script-out FILE] [--shorten TRIES]
//   monkey --replay FILE --start S [--seed N] [--locale L] [--trace]
//
// --seeds FILE runs every line of the file ("SEED START [LOCALE]", '#' starts a comment)
// instead of the one --seed and --start. When a run breaks a promise, the events that led to
// it are written (as a script of the command-line player) to --script-out, shortened first
// with up to TRIES replays when --shorten is given. --replay plays such a script again (--trace:
// each event with the scene after it).
// Exits 0 when every run kept every promise, 1 when one broke, 2 on bad usage.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/monkey/monkey.h"

namespace {

struct Line {
  uint64_t seed;
  monkey::Start start;
  std::string locale;
};

std::string clockOf(int64_t ms) {
  const int64_t s = ms / 1000;
  char out[32];
  std::snprintf(out, sizeof out, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  return out;
}

void writeScript(const std::string& file, const Line& l, const std::vector<monkey::Event>& events,
                 const monkey::Failure& f) {
  std::ofstream out(file);
  out << "# monkey --replay " << file << " --start " << monkey::startName(l.start) << " --seed " << l.seed
      << " --locale " << l.locale << "\n# breaks \"" << f.promise << "\": " << f.detail << "\n";
  for (const auto& e : events) out << e.line() << "\n";
}

int usage(const std::string& why) {
  std::cerr << "monkey: " << why << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  Line one{1, monkey::Start::FirstRun, "en"};
  int events = 1000, shortenTries = 0;
  bool trace = false;
  std::string seedsFile, scriptOut = "monkey-failure.txt", replayFile;
  try {
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      auto value = [&]() -> const std::string& {
        if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
        return args[++i];
      };
      if (a == "--seed") {
        one.seed = std::stoull(value());
      } else if (a == "--events") {
        events = std::stoi(value());
      } else if (a == "--start") {
        const auto s = monkey::startOfName(value());
        if (!s) throw std::invalid_argument("no start \"" + args[i] + "\"");
        one.start = *s;
      } else if (a == "--locale") {
        one.locale = value();
      } else if (a == "--seeds") {
        seedsFile = value();
      } else if (a == "--script-out") {
        scriptOut = value();
      } else if (a == "--shorten") {
        shortenTries = std::stoi(value());
      } else if (a == "--trace") {
        trace = true;
      } else if (a == "--replay") {
        replayFile = value();
      } else {
        throw std::invalid_argument("unknown option " + a);
      }
    }
  } catch (const std::exception& e) {
    return usage(e.what());
  }

  if (!replayFile.empty()) {
    const auto script = monkey::readScript(replayFile);
    if (script.empty()) return usage("no events in " + replayFile);
    const auto r = monkey::replay(script, one.start, one.seed, one.locale, trace);
    if (!r.failure) {
      std::cout << replayFile << ": " << script.size() << " events, every promise kept\n";
      return 0;
    }
    std::cout << replayFile << ": event " << r.failure->event << " breaks \"" << r.failure->promise
              << "\": " << r.failure->detail << "\n";
    return 1;
  }

  std::vector<Line> lines;
  if (!seedsFile.empty()) {
    std::ifstream in(seedsFile);
    if (!in) return usage("cannot read " + seedsFile);
    std::string text;
    while (std::getline(in, text)) {
      std::istringstream ws(text.substr(0, text.find('#')));
      Line l{0, monkey::Start::FirstRun, "en"};
      std::string start;
      if (!(ws >> l.seed >> start)) continue;
      const auto s = monkey::startOfName(start);
      if (!s) return usage(seedsFile + ": no start \"" + start + "\"");
      l.start = *s;
      ws >> l.locale;
      lines.push_back(l);
    }
  } else {
    lines.push_back(one);
  }

  int broken = 0;
  int64_t total = 0;
  std::map<std::string, int> scenes;
  const auto began = std::chrono::steady_clock::now();
  for (const Line& l : lines) {
    const auto t0 = std::chrono::steady_clock::now();
    monkey::Options o;
    o.seed = l.seed;
    o.events = events;
    o.start = l.start;
    o.locale = l.locale;
    const monkey::Report r = monkey::run(o);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    total += static_cast<int64_t>(r.events.size());
    for (const auto& [id, n] : r.scenes) scenes[id] += n;
    std::cout << "seed " << l.seed << " " << monkey::startName(l.start) << " " << l.locale << ": " << r.events.size()
              << " events, " << clockOf(r.gameMs) << " of game time, " << r.scenes.size() << " scenes, peak "
              << r.peakTweens << " tweens and " << r.peakTimers << " timers, " << secs << " s";
    if (!r.failure) {
      std::cout << ": every promise kept" << std::endl;
      continue;
    }
    ++broken;
    std::cout << ": event " << r.failure->event << " breaks \"" << r.failure->promise << "\": " << r.failure->detail
              << std::endl;
    auto script = r.events;
    if (shortenTries > 0) {
      script = monkey::shorten(script, r.failure->promise, l.start, l.seed, l.locale, shortenTries);
      std::cout << "  shortened to " << script.size() << " events\n";
    }
    writeScript(scriptOut, l, script, *r.failure);
    std::cout << "  written to " << scriptOut << "\n";
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::cout << total << " events over " << lines.size() << " runs in " << secs << " s; scenes visited ("
            << scenes.size() << "):";
  for (const auto& [id, n] : scenes) std::cout << " " << (id.empty() ? "(none)" : id) << "=" << n;
  std::cout << "\n"
            << (broken ? std::to_string(broken) + " runs broke a promise" : "every run kept every promise") << "\n";
  return broken ? 1 : 0;
}
