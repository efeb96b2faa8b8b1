// stageshots: draws the stages as the lesson and quiz scenes will show them, to look at: the
// game's map loader and plugins, the stage map anchored at its centre and placed at the
// camera's x, the real characters on the stage's markers (in their layers, at their
// charscaling), the balloon and the answers over it, and the curtain closed, half-open and
// open, on the 750 x 1334 screen and on wider and taller windows.
//
//   stageshots [--resources DIR] [--out DIR] [--window W,H]... [NAME...]
//
// Each shot is a PNG named after it (and the window, when not 750 x 1334); NAME limits the
// run to the shots whose names start with it.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "toolkit/SkelvoHelper.h"
#include "toolkit/animationManipulation.h"
#include "toolkit/tessaloom.h"

namespace fs = std::filesystem;
using game::SkelvoHelper;

namespace {

constexpr float kW = pf::App::kContentW;
constexpr float kH = pf::App::kContentH;
// Pan distance shared by the stage's shift in draw and the camera values in shots(), so both sides
// use the same offset.
constexpr float kPan = 400;

// shots() fills this by position, so the field order matters. {"easel", "d1", "", "off", false,
// "image", "noh-stage-plan"} sets all seven fields, while {"ghosts", "c3", "yorimo"} leaves the
// animation at "idle" and shows no attachment.
struct Actor {
  std::string folder;  // below GFX/SKELVO/
  std::string marker;
  std::string skin;
  std::string animation = "idle";
  bool flip = false;
  // The pair is applied only when slot is set; an item without a slot is ignored.
  std::string slot, item;  // an attachment to show
};

struct Line {
  std::string text, name;
  std::string speaker;  // the marker the speaker stands on
};

// The first five fields are filled by position in shots() and the rest by name, so a new field
// belongs after cast. A line or answers appear only when ui names a map, and labels only when
// decorated is true.
struct Shot {
  std::string name;
  std::string stage, ui;
  // Added to the stage's x, so +400 slides the map to the right and brings its left part into
  // view.
  float camera = 0;  // "left" +400, "center" 0, "right" -400
  std::vector<Actor> cast;
  std::optional<std::pair<float, float>> curtain;  // x, xScale of "maku"
  std::optional<Line> line;
  std::vector<std::string> answers;
  bool anchored = true;    // a stage (or a room) is anchored at its centre; a screen lies at 0, 0
  bool decorated = false;  // a screen's own map gets its buttons and labels
  std::vector<std::string> hide;
  std::vector<std::pair<std::string, std::string>> labels;     // a screen's labels the code fills in
  std::optional<std::pair<std::string, std::string>> picture;  // an image centred on an object
};

// Reads a numeric property of a map object. A missing property and one of another type, such as a
// number written as a string, both give the fallback.
float number(const game::MapObjectPtr& o, const char* key, float fallback) {
  const auto* v = o->display().property(key);
  return v && v->is_number() ? v->get<float>() : fallback;
}

// Turns a missing object into an exception naming the map file and the object. main catches it per
// picture, so a renamed marker costs that picture and the run goes on.
game::MapObjectPtr need(const game::MapGroupPtr& map, const std::string& file, const std::string& name) {
  auto o = map->findObject(name);
  if (!o) throw std::runtime_error(file + ": no object " + name);
  return o;
}

game::MapGroupPtr load(pf::App& app, const std::string& file) {
  auto r = game::tessaloom::loadMap(app, file);
  if (!r) throw std::runtime_error(r.error());
  return r.value();
}

// Fills the balloon and aims its pointer. The map must already have been extended with "text", as
// draw does, because the words go through myText.
void showLine(const game::MapGroupPtr& ui, const std::string& file, const Line& line, float speakerScreenX) {
  auto balloon = need(ui, file, "balloon");
  balloon->display().alpha = 1;
  auto& b = balloon->display();
  // The pointer's limits come from the balloon's centre and width. With a balloon 700 wide at x
  // 375 they are 143 and 607, so a speaker at 100 gets the pointer at 143.
  const float w = b.width();
  auto point = need(ui, file, "point");
  point->display().alpha = 1;
  // the frame engine's rule: under the speaker, kept 118 inside the balloon's edges
  point->display().x = std::min(std::max(speakerScreenX, b.x - w / 2 + 118), b.x + w / 2 - 118);
  // A ui map may lack "lines", and then the text is skipped; the balloon and pointer are required.
  if (auto lines = ui->findObject("lines")) {
    lines->myText->setText(line.text);
    lines->myText->alpha = 1;
  }
  // An empty name leaves the name tag as the map loaded it, which the quiz question relies on.
  if (!line.name.empty()) {
    need(ui, file, "nametag")->display().alpha = 1;
    auto name = need(ui, file, "name");
    name->myText->setText(line.name);
    name->myText->alpha = 1;
  }
}

// Builds a new App for each picture, so no stage, character or text carries over from the previous
// one. Returns false when the screenshot fails and throws when a map or object is missing.
bool draw(const pf::AppOptions& base, const Shot& s, const fs::path& png) {
  pf::App app(base);
  app.quietLog = true;
  auto stage = load(app, s.stage);
  app.stage()->insert(stage);
  if (s.anchored) {
    // With the anchor at the centre, x and y place the middle of the map. On a 750 wide screen a
    // camera of 400 puts that middle at 775.
    stage->anchorChildren = true;
    stage->x = kW / 2 + s.camera;
    stage->y = kH / 2;
  }
  if (s.decorated) {
    // Has to come before the labels are written, since they are set through myText.
    stage->extend("button", "text");
    for (const auto& [name, words] : s.labels) need(stage, s.stage, name)->myText->setText(words);
  }
  if (s.picture) {
    auto at = need(stage, s.stage, s.picture->first);
    // Created in the object's own parent, so the object's x and y can be copied without
    // conversion.
    auto img = app.newImage(at->display().parent(), s.picture->second);
    img->x = at->display().x;
    img->y = at->display().y;
  }
  if (s.curtain) {
    // Looked up only when the shot sets a curtain, because need throws on a map without this
    // object.
    auto maku = need(stage, s.stage, "maku");
    maku->display().x = s.curtain->first;
    maku->display().xScale = s.curtain->second;
  }
  for (const auto& h : s.hide) need(stage, s.stage, h)->display().alpha = 0;
  // Holds a reference to each character until draw returns, after the screenshot is taken.
  std::vector<std::shared_ptr<SkelvoHelper>> cast;
  float speakerX = kW / 2;
  for (const auto& a : s.cast) {
    auto m = need(stage, s.stage, a.marker);
    // The marker only gives a position, so it is made invisible and the character stands in its
    // place.
    m->display().alpha = 0;
    auto c = SkelvoHelper::create(app, SkelvoHelper::folder("GFX/SKELVO/" + a.folder));
    // Joining the marker's parent puts the character in the marker's layer and makes the marker's
    // x and y valid for it as they are.
    c->changeGroup(m->display().parent());
    if (!a.skin.empty()) c->changeSkin(a.skin);
    game::animationManipulation::changeAnim(*c, a.animation);
    if (!a.slot.empty()) c->changeItem({.slot = a.slot, .item = a.item});
    c->x = m->display().x;
    c->y = m->display().y;
    // The size belongs to the marker, not to the character: the same figure can be larger on one
    // spot than on another. A marker without the property gives 1.
    c->scaleX = c->scaleY = number(m, "charscaling", 1);
    c->flipX = a.flip;
    cast.push_back(c);
  }
  // The shots that have a line all use camera 0, so the sum is the marker's own x.
  if (s.line) speakerX = need(stage, s.stage, s.line->speaker)->display().x + s.camera;
  game::MapGroupPtr ui;
  if (!s.ui.empty()) {
    ui = load(app, s.ui);
    ui->extend("button", "text");
    app.stage()->insert(ui);
    if (s.line) showLine(ui, s.ui, *s.line, speakerX);
    // Answers count from 1 in the map: index 0 goes to "a1". An empty string still overwrites the
    // map's text.
    for (size_t i = 0; i < s.answers.size(); ++i)
      need(ui, s.ui, "a" + std::to_string(i + 1))->myText->setText(s.answers[i]);
  }
  app.advance(400);  // the characters pose; a moment into their idling
  return app.screenshot(png);
}

// Lists 28 shots: seven for noh, nine each for kabuki and bunraku, whose curtain adds two, then
// the intro and two result screens. With the three default windows that makes 84 pictures.
std::vector<Shot> shots() {
  using A = Actor;
  const std::string yori =
      "能舞台（のうぶたい）には屋根（やね）があるの。むかしは外で演じていたから、"
      "建物の中に建てても屋根をのこしているのよ。";
  const std::string en =
      "The Noh stage keeps its own roof, even indoors. Long ago Noh was played outside, so the "
      "roof stayed when the stages moved into halls.";
  std::vector<Shot> out;
  // One row per stage, from which the loop below derives all of its shots. speaker is a marker
  // name and matches the spot of a ghost in the center cast, so the balloon points at that figure.
  struct Art {
    std::string key, lesson, quiz, ghost, name;
    std::vector<std::vector<A>> byCamera;  // left, center, right
    std::string speaker, quizSpot;
    bool curtain;
  };
  const std::vector<Art> arts = {
      {"noh",
       "map-nohstage.json",
       "map-nohstageqa.json",
       "yorimo",
       "より",
       {{{"char-r", "h4", "montsuki", "walk"}, {"ghosts", "h1", "yorimo"}, {"ghosts", "z2", "yorimo", "happy"}},
        {{"char-r", "c5", "montsuki"},
         {"ghosts", "c3", "yorimo"},
         {"easel", "d1", "", "off", false, "image", "noh-stage-plan"}},
        {{"char-r", "x3", "montsuki", "sitting"}, {"hina", "c6", "", "on"}, {"ghosts", "c4", "yorimo", "idle", true}}},
       "c3",
       "c4",
       false},
      {"kabuki",
       "map-kabukistage.json",
       "map-kabukistageqa.json",
       "sakoni",
       "サコニ",
       {{{"char-r", "d2", "montsuki", "walk"}, {"ghosts", "f2", "sakoni"}, {"char-r", "d6", "renjishi"}},
        {{"char-r", "c5", "montsuki"},
         {"ghosts", "c3", "sakoni"},
         {"easel", "c4", "", "off", false, "image", "noh-and-kyogen"}},
        {{"char-r", "f1", "montsuki", "sitting"}, {"ghosts", "b5", "sakoni", "idle", true}}},
       "c3",
       "c4",
       true},
      {"bunraku",
       "map-bunrakustage.json",
       "map-bunrakustageqa.json",
       "ririmo",
       "リリモ",
       {{{"char-r", "z2", "montsuki", "walk"}, {"ghosts", "z1", "ririmo"}, {"ghosts", "a2", "sakoni"}},
        {{"char-r", "b3", "montsuki"}, {"ghosts", "b5", "ririmo", "idle", true}, {"easel", "c2", "", "off"}},
        {{"char-r", "c6", "montsuki", "sitting"},
         {"ghosts", "c4", "ririmo", "idle", true},
         {"char-f", "c7", "kurogo"}}},
       "b5",
       "b5",
       true},
  };
  // cams, dx and byCamera share one index, so their order must stay left, center, right.
  const char* cams[] = {"left", "center", "right"};
  const float dx[] = {kPan, 0, -kPan};
  for (const auto& art : arts) {
    for (int c = 0; c < 3; ++c) {
      Shot s{art.key + "-stage-" + cams[c], art.lesson, "map-stageui.json", dx[c], art.byCamera[c]};
      // The open position. The opening shot below uses the midpoint between closed (0, 1) and open
      // (2000, 0.5), which is 1000 and 0.75.
      if (art.curtain) s.curtain = {{2000.f, 0.5f}};
      out.push_back(s);
    }
    Shot talk{art.key + "-talk", art.lesson, "map-stageui.json", 0, art.byCamera[1]};
    if (art.curtain) talk.curtain = {{2000.f, 0.5f}};
    talk.line = Line{yori, art.name, art.speaker};
    out.push_back(talk);
    Shot talkEn = talk;
    talkEn.name = art.key + "-talk-en";
    // A key other than "noh" or "kabuki" gets the last name, so a fourth stage needs its own case
    // here.
    talkEn.line = Line{en, art.key == "noh" ? "Yori" : art.key == "kabuki" ? "Sakoni" : "Ririmo", art.speaker};
    out.push_back(talkEn);
    if (art.curtain) {
      Shot closed{art.key + "-curtain-closed", art.lesson, "", 0, {}};
      closed.curtain = {{0.f, 1.f}};
      out.push_back(closed);
      // The half-open curtain is shown with the left camera and the left cast.
      Shot half{art.key + "-curtain-opening", art.lesson, "", kPan, art.byCamera[0]};
      half.curtain = {{1000.f, 0.75f}};
      out.push_back(half);
    }
    Shot quiz{art.key + "-quiz",
              art.quiz,
              "map-stageuiqa.json",
              0,
              {{"char-r", art.quizSpot, "montsuki", art.key == "noh" ? "sitting" : "idle"}}};
    quiz.line = Line{"能の舞台のうしろの板にかかれているのは…", "", art.quizSpot};
    quiz.answers = {"桜（さくら）の木", "老松（おいまつ）", "富士山（ふじさん）"};
    out.push_back(quiz);
    Shot quizLeft{art.key + "-quiz-left",
                  art.quiz,
                  "map-stageuiqa.json",
                  kPan,
                  {{"char-r",
                    art.key == "noh"      ? "h4"
                    : art.key == "kabuki" ? "d1"
                                          : "b2",
                    "montsuki", "walk"}}};
    // Three empty strings clear the answer texts. With no line set, the balloon stays as the map
    // loaded it.
    quizLeft.answers = {"", "", ""};
    out.push_back(quizLeft);
  }
  Shot intro{"intro", "map-room1.json", "map-introui.json", 0, {{"char-f", "b4", "yukata"}}};
  intro.hide = {"zabuton", "table", "bonsai", "portrait", "kakejiku", "tatami1", "tatami2"};
  out.push_back(intro);
  Shot results{"results-show",
               "map-res-quiz.json",
               "",
               0,
               {{"char-f", "ponpos", "montsuki", "jump"}, {"ghosts", "ghostpos", "sakoni", "idle"}}};
  // The screen keeps the position its map loaded with; draw then leaves the group's anchor, x and
  // y alone.
  results.anchored = false;
  results.decorated = true;
  results.labels = {{"body", "すばらしい！おきゃくさんもみんな大よろこびだったよ。"},
                    {"itemname", "胡蝶（こちょう）のびょうぶ"},
                    {"money", "300"}};
  results.picture = {{"itemreg", "GFX/rmk-item-kocho.png"}};
  out.push_back(results);
  Shot lesson{"results-lesson", "map-res-les.json", "", 0, {}};
  lesson.anchored = false;
  lesson.decorated = true;
  lesson.labels = {{"title", "第2話　能舞台（のうぶたい）"}, {"itemname", "紋付着物"}};
  lesson.picture = {{"itemreg", "GFX/rm-item-montsuki.png"}};
  out.push_back(lesson);
  return out;
}

}  // namespace

// Returns 0 when every wanted picture was written, 1 when at least one failed and 2 for bad
// arguments.
int main(int argc, char** argv) {
  fs::path resources = GAME_RESOURCE_DIR_DEFAULT;
  fs::path out = "stageshots";
  std::vector<std::pair<int, int>> windows;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option given last, without its value, fails this test and ends in the "--" branch with
    // the usage text.
    if (a == "--resources" && i + 1 < argc) {
      resources = argv[++i];
    } else if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--window" && i + 1 < argc) {
      int w = 0, h = 0;
      // "800,600" converts two numbers and passes; "800x600" converts only one and ends the run
      // with 2.
      if (std::sscanf(argv[++i], "%d,%d", &w, &h) != 2 || w <= 0 || h <= 0) return 2;
      windows.emplace_back(w, h);
    } else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "usage: stageshots [--resources DIR] [--out DIR] [--window W,H]... [NAME...]\n");
      return 2;
    } else {
      only.push_back(a);
    }
  }
  // Windows given on the command line replace these three; they are not added to them.
  if (windows.empty()) windows = {{750, 1334}, {1125, 2436}, {1536, 2048}};
  fs::create_directories(out);
  int failures = 0;
  for (const auto& shot : shots()) {
    // Without names every shot is wanted; otherwise one matching prefix is enough. "noh-talk"
    // picks both noh-talk and noh-talk-en.
    bool wanted = only.empty();
    for (const auto& o : only) wanted = wanted || shot.name.rfind(o, 0) == 0;
    if (!wanted) continue;
    for (auto [w, h] : windows) {
      pf::AppOptions base;
      base.headless = true;
      base.audio = false;
      base.resourceDir = resources;
      // A fixed seed gives every picture and every run the same starting point for random choices.
      base.seed = 1;
      base.locale = "en";
      base.platform = "Linux";
      base.windowW = w;
      base.windowH = h;
      // Only the 750 x 1334 picture has the plain name; others carry the size, as in
      // noh-talk-1125x2436.png, so windows don't overwrite each other.
      const bool phone = w == 750 && h == 1334;
      const fs::path png =
          out / (shot.name + (phone ? "" : "-" + std::to_string(w) + "x" + std::to_string(h)) + ".png");
      try {
        if (draw(base, shot, png)) {
          std::printf("%s\n", png.string().c_str());
          // Skips the failure count below, which a failed write and a caught exception both reach.
          continue;
        }
        std::fprintf(stderr, "%s: could not be written\n", png.string().c_str());
      } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", png.string().c_str(), e.what());
      }
      ++failures;
    }
  }
  // The count is reduced to 1, so a large number of failures can't wrap round to a successful exit
  // status.
  return failures ? 1 : 0;
}
