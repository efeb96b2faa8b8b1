// crashsaves: kills the real game (the command-line player, as a child process) with SIGKILL
// while it plays a session that saves, and checks what each kill leaves on the disk.
//
//   crashsaves --player PATH [--kills N] [--seed S] [--jobs J] [--work DIR] [--every-save-point]
//   crashsaves --player PATH --disk full|readonly [--without-mount] [--work DIR]
//
// The session starts from the documents of a player who has finished the first run and plays
// whole actions one after the other: the language switch, a lesson to its results, a show to
// its results, a minigame to its payment, the language switch again, purchases in the hub room
// and a lesson whose reward is a hair. Uninterrupted runs of the first k actions give the state
// after each whole number of actions. Then each kill runs the whole session on fresh documents
// and kills it at a moment drawn from the seed: half of the kills at a change of a save file
// on the disk (before the rename of a written save into place or before a removal, the
// player's --kill-at-save), half at a random moment of the run's wall time. After each kill:
//   - every save file parses (a temporary file the kill left is allowed: never read, it goes
//     at the next start);
//   - the next start works: the game starts, shows the main menu after the splash, exits 0;
//   - after it, no journal is left, no file was set aside as corrupt, and all the files
//     together equal the state after some whole number of completed actions. A ticks file of
//     five false values counts as missing, as every reader reads it so (a list creates it when
//     it is first shown, before its lesson is played).
// --every-save-point kills once at each change of a save file of the session instead, in order,
// until the session runs to its end (what CI runs: deterministic, every window between two
// saves).
//
// --disk plays the whole session on a documents folder that cannot take a save: "full" is a
// small tmpfs filled to its last byte (when a tmpfs cannot be mounted here, the player runs
// with a file size limit of one byte instead, so every write of a save fails as on a full
// disk); "readonly" is a tmpfs remounted read-only (else a folder without write permission,
// which holds for a user but not for root). --without-mount takes the second way in any case.
// The game must play the whole session (the player exits 0), tell the player once (exactly one
// alert), and leave every file it had as it was.
//
// Exits 0 when every check held, 1 on a failed check (each named on stderr), 2 on bad usage,
// 77 when --disk readonly cannot make a folder read-only here (root, and no mount).

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// --- The session -----------------------------------------------------------------------------

const char* const kBoot = "advance 9000\nexpect scene mainmenu\n";
// What the next start after a kill plays: the splash to the main menu.
const char* const kNextStart = "advance 9500\nexpect scene mainmenu\n";
// In --disk, where the first save fails: the alert is closed so that play goes on.
const char* const kCloseAlert = "{close-alert}";

std::string lesson(const std::string& art, const std::string& list, const std::string& stage,
                   const std::string& results, int chapter) {
  return "tap arts\nadvance 400\ntap " + art + "\nadvance 3000\ntap learn\nadvance 400\nexpect scene " + list +
         "\ntap ch" + std::to_string(chapter) + "\nadvanceuntil " + stage + " 2000\ntapuntil touchreg " + results +
         " 600000\nadvance 400\n" + kCloseAlert + "tap ok\nadvanceuntil " + list +
         " 2000\nadvance 400\ntap back\nadvance 3000\ntap back\nadvance 3000\ntap back\nadvance 400\n"
         "expect scene mainmenu\n";
}

// A show answered with the first button each time, to its results (the tier the answers earn).
std::string show() {
  return "tap arts\nadvance 400\ntap kabuki\nadvance 3000\ntap show\nadvance 400\nexpect scene kabukishow\n"
         "tap ch1\nadvanceuntil quizKabuki 2000\ntapuntil a1 quizResultKabuki 600000\nadvance 400\n"
         "tap ok\nadvanceuntil kabukishow 2000\nadvance 400\ntap back\nadvance 3000\ntap back\nadvance 3000\n"
         "tap back\nadvance 400\nexpect scene mainmenu\n";
}

// The puppeteers' game, every part button tapped every 100 ms for 6 s: every dot is hit.
std::string minigame() {
  std::string s =
      "tap arts\nadvance 400\ntap bunraku\nadvance 3000\ntap game\nadvance 400\ntap game1\nadvance 400\n"
      "tap start\nadvance 400\nexpect scene bunrakugameNingyozukai\n";
  for (int i = 0; i < 60; ++i)
    s += "tapat 375 880\ntapat 130 1040\ntapat 375 1040\ntapat 620 1040\ntapat 255 1200\ntapat 495 1200\nadvance 100\n";
  return s +
         "advanceuntil ningyozukaiResults 60000\nadvance 400\ntap start\nadvance 400\nexpect scene bunrakugame\n"
         "tap back\nadvance 3000\ntap back\nadvance 3000\ntap back\nadvance 400\nexpect scene mainmenu\n";
}

const char* const kLanguage = "tap lang\nadvance 100\nexpect scene mainmenu\n";

// Purchases in the hub room; coordinates are the built room's (the upper strip's items at
// y 193, 160 apart from x 202; the lower strip's at y 1177).
std::vector<std::string> purchases() {
  return {
      "tap room\nadvance 600\ntapat 362 193\nadvance 500\n",                    // dengaku: energy +3
      "tapat 202 193\nadvance 500\n",                                           // a hair draw
      "tapat 362 1177\nadvance 1000\ntap btnyes\nadvance 500\n",                // the cushion
      "drag 600 193 120 193 3000\nadvance 1500\ntapat 449 193\nadvance 500\n",  // the montsuki
      "tap back\nadvance 600\nexpect scene mainmenu\n",                         // out of the room
  };
}

std::vector<std::string> sessionActions() {
  std::vector<std::string> actions{
      kLanguage, lesson("kabuki", "kabukilearn", "kabukistage", "kabukilectureResult", 1), show(), minigame(),
      kLanguage,
  };
  for (auto& p : purchases()) actions.push_back(p);
  actions.push_back(lesson("nohgaku", "nohlearn", "nohstage", "lectureResult", 4));  // the hair8
  return actions;
}

std::string script(const std::vector<std::string>& actions, size_t count, bool closeAlert) {
  std::string s = kBoot;
  for (size_t i = 0; i < count; ++i) s += actions[i];
  for (size_t at = s.find(kCloseAlert); at != std::string::npos; at = s.find(kCloseAlert)) {
    s.replace(at, std::strlen(kCloseAlert), closeAlert ? "tap alertButton\nadvance 300\n" : "");
    closeAlert = false;  // told once: only the first result raises the alert
  }
  return s;
}

// --- Files -----------------------------------------------------------------------------------

void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A player who has finished the first run, with money, energy to spend and the shop's goods
// unlocked; every file of the hub is there, as after any run of the hub.
void writeDocuments(const fs::path& docs) {
  const json rewards = json::parse(R"({
    "bunrakuRoom": {"kendai": false, "puppet1": false, "puppet2": false, "shamisen": false, "tana": false},
    "hairStyles": {},
    "heya1": {"bonsai": true, "kakejiku": true, "portrait": true, "table": true, "zabuton": true},
    "kabukiRoom": {"byobu": false, "costume": false, "fan": false, "mirror": false, "wig": false},
    "nohRoom": {"karaori": false, "kendai": false, "sugatami": false, "tana": false, "tansu": false},
    "upperItems": {"dengaku": true, "kamigacha": true, "kamishimo": false, "karaori": true, "kurogo": false,
                   "montsuki": true, "renjishi": false, "sukeroku": false, "sushi": true, "takoyaki": false,
                   "yukata": true}})");
  writeFile(docs / "intro.json", json{{"intro", true}, {"introlecture", true}}.dump());
  writeFile(docs / "upperItemsSaved.json", json{{"yukata", true}}.dump());
  writeFile(docs / "heroLook.json", json{{"skin", "yukata"}}.dump());
  writeFile(docs / "rewards.json", rewards.dump());
  writeFile(docs / "energy.json", json{{"num", 10}}.dump());
  writeFile(docs / "monney.json", json{{"money", 5000}}.dump());
  writeFile(docs / "hairInd.json", json{1, 2, 3, 4, 5, 6}.dump());
}

// The same in a fresh folder.
void prepareDocuments(const fs::path& docs) {
  fs::remove_all(docs);
  fs::create_directories(docs);
  writeDocuments(docs);
}

bool isTemporary(const std::string& name) { return !name.empty() && name.front() == '.'; }
bool isTicksFile(const std::string& name) { return name.find("Ticks") != std::string::npos; }

// Every save file parses; the names of those that do not.
std::vector<std::string> brokenFiles(const fs::path& docs) {
  std::vector<std::string> broken;
  for (const auto& e : fs::directory_iterator(docs)) {
    const std::string name = e.path().filename();
    if (isTemporary(name)) continue;
    if (json::parse(readFile(e.path()), nullptr, false).is_discarded()) broken.push_back(name);
  }
  return broken;
}

// All the save files, by name; a ticks file of five false values left out (see the file
// comment). Files that no save is (a journal, a set-aside corrupt file) are kept, so that
// they never equal a state of whole actions.
json saveState(const fs::path& docs) {
  json state = json::object();
  for (const auto& e : fs::directory_iterator(docs)) {
    const std::string name = e.path().filename();
    if (isTemporary(name)) continue;
    json content = json::parse(readFile(e.path()), nullptr, false);
    if (isTicksFile(name) && content == json::array({false, false, false, false, false})) continue;
    state[name] = std::move(content);
  }
  return state;
}

std::map<std::string, std::string> rawFiles(const fs::path& docs) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(docs))
    if (!isTemporary(e.path().filename())) files[e.path().filename()] = readFile(e.path());
  return files;
}

// --- Running the player ----------------------------------------------------------------------

struct Run {
  bool killed = false;  ///< ended by SIGKILL
  int exitCode = -1;    ///< when it exited
  uint64_t saves = 0;   ///< the changes of save files it counted, when it ran to its end
  double seconds = 0;
};

struct Launch {
  std::optional<uint64_t> killAtSave;
  std::optional<double> killAfterSeconds;
  bool oneByteFiles = false;  ///< every write of more than a byte fails, as on a full disk
};

std::string gPlayer;

// Runs the player on `docs` with `text` as its script; its output goes to a file beside the
// documents, its last line read back for the count of saves.
Run runPlayer(const fs::path& docs, const std::string& text, const Launch& how = {}) {
  const fs::path base = docs.parent_path() / docs.filename();
  const std::string tag = text == kNextStart ? "-next" : "-session";
  const fs::path scriptFile = base.string() + tag + ".txt", outFile = base.string() + tag + "-out.txt";
  writeFile(scriptFile, text);
  std::vector<std::string> args{gPlayer, "--script", scriptFile, "--documents", docs, "--seed", "7"};
  if (how.killAtSave) {
    args.emplace_back("--kill-at-save");
    args.push_back(std::to_string(*how.killAtSave));
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Under the file size limit the player's output goes through a pipe, which the limit
  // leaves alone, to the file.
  int pipeFds[2] = {-1, -1};
  if (how.oneByteFiles && ::pipe(pipeFds) != 0) return {};
  const std::string out = outFile.string();
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    // Only calls that are safe between fork and exec in a program with threads.
    const int fd = how.oneByteFiles ? pipeFds[1] : ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
    }
    if (how.oneByteFiles) {
      ::close(pipeFds[0]);
      const rlimit one{1, 1};
      ::setrlimit(RLIMIT_FSIZE, &one);
      ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of killing
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  std::thread copier;
  if (how.oneByteFiles) {
    ::close(pipeFds[1]);
    copier = std::thread([fd = pipeFds[0], out] {
      std::ofstream file(out, std::ios::binary);
      char buffer[4096];
      for (ssize_t n = 0; (n = ::read(fd, buffer, sizeof buffer)) > 0;) file.write(buffer, n);
      ::close(fd);
    });
  }
  Run run;
  if (pid < 0) return run;
  int status = 0;
  if (how.killAfterSeconds) {
    const auto deadline = start + std::chrono::duration<double>(*how.killAfterSeconds);
    while (true) {
      const pid_t done = waitpid(pid, &status, WNOHANG);
      if (done == pid) break;
      if (Clock::now() >= deadline) {
        ::kill(pid, SIGKILL);
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  } else {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (copier.joinable()) copier.join();
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (run.exitCode == 0) {
    const std::string said = readFile(outFile);
    const auto at = said.rfind("all steps passed, ");
    if (at != std::string::npos) {
      const char* first = said.data() + at + std::strlen("all steps passed, ");
      std::from_chars(first, said.data() + said.size(), run.saves);
    }
  }
  return run;
}

// The last line the player said in its last run on `docs` of that kind.
std::string lastLine(const fs::path& docs, const char* tag) {
  std::string text = readFile(docs.parent_path() / (docs.filename().string() + tag + "-out.txt"));
  while (!text.empty() && text.back() == '\n') text.pop_back();
  const auto nl = text.rfind('\n');
  return nl == std::string::npos ? text : text.substr(nl + 1);
}

// --- Kills -----------------------------------------------------------------------------------

struct Report {
  std::mutex mutex;
  std::vector<std::string> faults;
  void fault(const std::string& what) {
    const std::lock_guard lock(mutex);
    faults.push_back(what);
    std::fprintf(stderr, "crashsaves: %s\n", what.c_str());
  }
};

struct Reference {
  std::vector<json> states;  ///< after 0, 1, ... whole actions, and the next start
  uint64_t saves = 0;        ///< save changes of the whole session
  double seconds = 0;        ///< wall time of the whole session
};

// The state after each whole number of actions: each prefix played, then the next start.
std::optional<Reference> references(const fs::path& work, const std::vector<std::string>& actions, Report& report) {
  Reference ref;
  ref.states.resize(actions.size() + 1);
  std::vector<std::thread> runs;
  std::mutex mutex;
  bool sound = true;
  std::atomic<size_t> next{0};
  const unsigned jobs = std::max(1u, std::min(6u, std::thread::hardware_concurrency()));
  for (unsigned j = 0; j < jobs; ++j)
    runs.emplace_back([&] {
      for (size_t k = next++; k <= actions.size(); k = next++) {
        const fs::path docs = work / ("after" + std::to_string(k));
        prepareDocuments(docs);
        const Run run = runPlayer(docs, script(actions, k, false));
        const Run again = run.exitCode == 0 ? runPlayer(docs, kNextStart) : Run{};
        const std::lock_guard lock(mutex);
        if (run.exitCode != 0 || again.exitCode != 0) {
          report.fault("the session of " + std::to_string(k) + " actions did not run: " + lastLine(docs, "-session"));
          sound = false;
          continue;
        }
        ref.states[k] = saveState(docs);
        if (k == actions.size()) {
          ref.saves = run.saves;
          ref.seconds = run.seconds;
        }
      }
    });
  for (auto& t : runs) t.join();
  if (!sound) return std::nullopt;
  return ref;
}

struct Outcome {
  bool killed = false;
  double seconds = 0;             ///< how long the run took
  std::optional<size_t> actions;  ///< the whole actions the files hold after the next start
};

// One kill of the whole session and the checks of what it left.
Outcome killOnce(const fs::path& docs, const std::string& whole, const Launch& how, const Reference& ref,
                 Report& report, const std::string& label) {
  prepareDocuments(docs);
  const Run run = runPlayer(docs, whole, how);
  Outcome out;
  out.seconds = run.seconds;
  if (!run.killed) {
    if (run.exitCode != 0) report.fault(label + ": the session failed: " + lastLine(docs, "-session"));
    fs::remove_all(docs);
    return out;
  }
  out.killed = true;
  for (const auto& name : brokenFiles(docs)) report.fault(label + ": " + name + " does not parse after the kill");
  const Run next = runPlayer(docs, kNextStart);
  if (next.exitCode != 0) {
    report.fault(label + ": the next start failed: " + lastLine(docs, "-next"));
    return out;
  }
  for (const auto& name : brokenFiles(docs)) report.fault(label + ": " + name + " does not parse after the next start");
  const json state = saveState(docs);
  for (const auto& [name, content] : state.items()) {
    if (name == "purchase.json") report.fault(label + ": the journal is left after the next start");
    if (name.find(".corrupt-") != std::string::npos) report.fault(label + ": a file was set aside: " + name);
  }
  const auto match = std::find(ref.states.begin(), ref.states.end(), state);
  if (match == ref.states.end()) {
    report.fault(label + ": after the next start the files are no whole number of actions: " + state.dump());
  } else {
    out.actions = static_cast<size_t>(match - ref.states.begin());
    fs::remove_all(docs);  // kept only when it shows a fault
  }
  return out;
}

int killRuns(const fs::path& work, uint64_t kills, uint64_t seed, unsigned jobs, bool everySavePoint) {
  Report report;
  const auto actions = sessionActions();
  const auto start = Clock::now();
  const auto ref = references(work, actions, report);
  if (!ref) return 1;
  std::printf("crashsaves: %zu actions, %llu changes of save files, %.2f s a session\n", actions.size(),
              static_cast<unsigned long long>(ref->saves), ref->seconds);
  const std::string whole = script(actions, actions.size(), false);

  std::atomic<uint64_t> next{0}, done{0}, atSaves{0}, atMoments{0};
  std::vector<std::atomic<uint64_t>> leftAfter(actions.size() + 1);  ///< kills by the actions they left
  const uint64_t planned = everySavePoint ? ref->saves : kills;
  std::vector<std::thread> threads;
  for (unsigned j = 0; j < jobs; ++j)
    threads.emplace_back([&, j] {
      const fs::path docs = work / ("kill" + std::to_string(j));
      for (uint64_t i = next++; i < planned; i = next++) {
        Launch how;
        std::string label;
        if (everySavePoint) {
          how.killAtSave = i + 1;
          label = "save point " + std::to_string(i + 1);
        } else {
          std::mt19937_64 draw(seed * 1000003 + i);
          if (draw() % 2 == 0) {
            how.killAtSave = 1 + draw() % std::max<uint64_t>(1, ref->saves);
            label = "kill " + std::to_string(i) + " (seed " + std::to_string(seed) + ") at save point " +
                    std::to_string(*how.killAtSave);
          } else {
            // Over twice the reference's time, so that a run slower than it (a loaded machine)
            // is still killed anywhere; a moment after the end is drawn again within that run.
            how.killAfterSeconds = std::uniform_real_distribution<double>(0, 2 * ref->seconds)(draw);
            label = "kill " + std::to_string(i) + " (seed " + std::to_string(seed) + ") after " +
                    std::to_string(*how.killAfterSeconds) + " s";
          }
        }
        // A moment past the session's end (its run was faster this time) kills nothing: draw
        // again within the time that run took.
        std::mt19937_64 redraw(seed * 1000003 + i + 1);
        for (int attempt = 0; attempt < 20; ++attempt) {
          const Outcome out = killOnce(docs, whole, how, *ref, report, label);
          if (out.killed) {
            ++done;
            if (out.actions) ++leftAfter[*out.actions];
            ++(how.killAtSave ? atSaves : atMoments);
            break;
          }
          if (how.killAfterSeconds)
            how.killAfterSeconds = std::uniform_real_distribution<double>(0, out.seconds)(redraw);
          if (how.killAtSave) {
            report.fault(label + ": the session ran to its end");
            break;
          }
        }
      }
    });
  for (auto& t : threads) t.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("crashsaves: %llu kills (%llu at a save point, %llu at a random moment), %zu faults, %.0f s\n",
              static_cast<unsigned long long>(done.load()), static_cast<unsigned long long>(atSaves.load()),
              static_cast<unsigned long long>(atMoments.load()), report.faults.size(), seconds);
  std::printf("crashsaves: the kills left the files of");
  for (size_t k = 0; k < leftAfter.size(); ++k)
    std::printf(" %zu actions: %llu%s", k, static_cast<unsigned long long>(leftAfter[k].load()),
                k + 1 < leftAfter.size() ? "," : "\n");
  return report.faults.empty() && done == planned ? 0 : 1;
}

// --- A documents folder that takes no save ---------------------------------------------------

// What a test runner takes for a check that could not run here.
constexpr int kSkipped = 77;

int diskRun(const fs::path& work, const std::string& kind, bool mayMount) {
  Report report;
  const fs::path docs = work / ("disk-" + kind);
  if (fs::exists(docs)) {
    ::umount(docs.c_str());
    fs::remove_all(docs);
  }
  fs::create_directories(docs);
  Launch how;
  std::string way;
  const bool mounted = mayMount && ::mount("tmpfs", docs.c_str(), "tmpfs", 0, "size=256k,nr_inodes=64") == 0;
  writeDocuments(docs);
  if (kind == "full") {
    if (mounted) {
      // Fill it to the last byte, then leave the filler: what a full phone has.
      std::ofstream filler(docs / "filler.bin", std::ios::binary);
      const std::string block(4096, 'x');
      while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
      }
      filler.close();
      std::ofstream last(docs / "filler.bin", std::ios::binary | std::ios::app);
      while (last.put('x') && last.flush()) {
      }
      way = "a 256 KiB tmpfs filled to its last byte";
    } else {
      how.oneByteFiles = true;
      way = "a file size limit of one byte (no tmpfs mounted)";
    }
  } else {
    if (mounted && ::mount("tmpfs", docs.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0) {
      way = "a tmpfs remounted read-only";
    } else if (::geteuid() == 0) {
      std::printf("crashsaves: --disk readonly: skipped: no tmpfs mounted, and root writes past permissions\n");
      return kSkipped;
    } else {
      fs::permissions(docs, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
      way = "a folder without write permission";
    }
  }
  const auto before = rawFiles(docs);
  const auto actions = sessionActions();
  const Run played = runPlayer(docs, script(actions, actions.size(), true) + "expect alerts 1\n", how);
  std::printf("crashsaves: --disk %s: %s\n", kind.c_str(), way.c_str());
  if (played.exitCode != 0)
    report.fault("--disk " + kind + ": the session did not play on: " + lastLine(docs, "-session"));
  const auto after = rawFiles(docs);
  for (const auto& [name, content] : before) {
    const auto now = after.find(name);
    if (now == after.end())
      report.fault("--disk " + kind + ": " + name + " is lost");
    else if (now->second != content)
      report.fault("--disk " + kind + ": " + name + " changed");
  }
  for (const auto& e : fs::directory_iterator(docs)) {
    const std::string name = e.path().filename();
    if (!before.contains(name) && name != ".lock") report.fault("--disk " + kind + ": " + name + " was left");
  }
  if (mounted) ::umount2(docs.c_str(), MNT_DETACH);
  std::printf("crashsaves: --disk %s: %s\n", kind.c_str(), report.faults.empty() ? "held" : "FAILED");
  return report.faults.empty() ? 0 : 1;
}

int usage(const std::string& why) {
  std::fprintf(stderr, "crashsaves: %s\n", why.c_str());
  std::fprintf(stderr,
               "usage: crashsaves --player PATH [--kills N] [--seed S] [--jobs J] [--work DIR] [--every-save-point]\n"
               "       crashsaves --player PATH --disk full|readonly [--without-mount] [--work DIR]\n");
  return 2;
}

std::optional<uint64_t> whole(const std::string& s) {
  uint64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

int runTool(int argc, char** argv) {
  uint64_t kills = 20, seed = 1, jobs = 4;
  bool every = false, withoutMount = false;
  fs::path work = fs::temp_directory_path() / "crashsaves";
  std::string disk;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--every-save-point" || a == "--without-mount") {
      (a == "--every-save-point" ? every : withoutMount) = true;
      continue;
    }
    if (i + 1 >= argc) return usage(a + " wants a value");
    const std::string v = argv[++i];
    std::optional<uint64_t> n;
    if (a == "--player") {
      gPlayer = v;
    } else if (a == "--work") {
      work = v;
    } else if (a == "--disk") {
      if (v != "full" && v != "readonly") return usage("--disk " + v + ": full or readonly");
      disk = v;
    } else if ((a == "--kills" || a == "--seed" || a == "--jobs") && (n = whole(v))) {
      (a == "--kills" ? kills : a == "--seed" ? seed : jobs) = *n;
    } else {
      return usage("cannot read " + a + " " + v);
    }
  }
  if (gPlayer.empty() || !fs::is_regular_file(gPlayer)) return usage("no --player");
  if (jobs < 1 || jobs > 64) return usage("--jobs from 1 to 64");
  std::error_code ec;
  fs::create_directories(work, ec);
  if (ec) return usage("cannot make " + work.string());
  if (!disk.empty()) return diskRun(work, disk, !withoutMount);
  return killRuns(work, kills, seed, static_cast<unsigned>(jobs), every);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return runTool(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "crashsaves: stopped: %s\n", e.what());
    return 1;
  }
}
