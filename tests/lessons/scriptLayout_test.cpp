// Every text of the seventeen scripts laid out by the game's own text engine, with the shipped
// font, in the label that shows it: the lines in the balloon of the lesson stages, the
// introduction stage and the quiz stage, the answers on the answer buttons, the titles, item
// names and messages on the results screens. Each fits its label's box; English breaks only
// between words; a Japanese text that takes more than one line leaves at least three
// characters on its last one.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "lessons/scriptModules.h"
#include "platform/text/TextEngine.h"
#include "platform/utf8/Utf8.h"
#include "shell/main.h"
#include "tests/harness/Harness.h"
#include "toolkit/mapObject.h"
#include "toolkit/resourceFiles.h"

namespace {

namespace sc = game::scripts;

std::vector<std::string> allModules() {
  std::vector<std::string> out;
  for (const char* art : {"noh", "kabuki", "bunraku"})
    for (int n = 1; n <= 5; ++n) out.push_back(std::string("data-") + art + std::to_string(n));
  out.push_back("dataintro");
  out.push_back("dataintro2");
  return out;
}

/// A label of a built map with the box it must stay in (the map object's size).
struct Label {
  std::shared_ptr<pf::Text> text;
  float boxW = 0, boxH = 0;
};

struct Labels {
  harness::Harness h;
  std::map<std::string, game::MapGroupPtr> maps;

  Label of(const std::string& word, const std::string& name) {
    auto& map = maps[word];
    if (!map) map = game::loadMenuMap(h.app(), game::res::mapFile(word));
    auto obj = game::requireObject(*map, name);
    return {obj->myText, obj->display().width(), obj->display().height()};
  }
};

Labels& labels() {
  static Labels l;  // built once for the whole test program
  return l;
}

/// What is wrong with `s` laid out in `label`, or "".
std::string misfit(const Label& label, const std::string& s, bool japanese) {
  const pf::Text& t = *label.text;
  const pf::TextLayout l = t.engine->layout(t.fontPath, s, t.fontSize(), t.wrapWidth());
  const float w = l.width * t.xScale, h = l.height * t.yScale;
  std::string out;
  if (h > label.boxH + 0.5f)
    out += "takes " + std::to_string(l.lines.size()) + " lines, " + std::to_string(int(h)) + " high in a box " +
           std::to_string(int(label.boxH)) + " high; ";
  if (w > label.boxW + 0.5f)
    out += "is " + std::to_string(int(w)) + " wide in " + std::to_string(int(label.boxW)) + "; ";
  if (japanese && l.lines.size() > 1 && pf::utf8::len(l.lines.back()) < 3)
    out += "leaves \"" + l.lines.back() + "\" alone on its last line; ";
  if (!japanese) {
    size_t pos = 0;
    for (size_t i = 0; i + 1 < l.lines.size(); ++i) {
      const std::string& line = l.lines[i];
      const size_t at = s.find(line, pos);
      if (line.empty() || at == std::string::npos) continue;
      pos = at + line.size();
      if (pos < s.size() && std::isalpha(static_cast<unsigned char>(s[pos])) &&
          std::isalpha(static_cast<unsigned char>(line.back())))
        out += "splits a word after \"" + line + "\"; ";
    }
  }
  return out;
}

class ScriptLayout : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    auto r = sc::scriptModule(labels().h.app(), GetParam());
    ASSERT_TRUE(r) << r.error();
    module = *r;
  }
  void expectFits(const Label& label, const std::string& where, const std::string& s, bool japanese) {
    const std::string fault = misfit(label, s, japanese);
    EXPECT_EQ(fault, "") << where << ": " << s;
  }
  sc::ModulePtr module;
};

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
  std::string n = info.param;
  std::erase(n, '-');
  return n;
}

TEST_P(ScriptLayout, EveryLineFitsTheBalloonOfItsStage) {
  const bool intro = !module->quizFrames;
  const Label balloon = labels().of(intro ? "introui" : "stageui", "lines");
  const auto& lf = *module->normalFrames.lf;
  for (size_t i = 0; i < lf.size(); ++i) {
    const std::string where = "lf #" + std::to_string(i + 1);
    if (lf[i].text) expectFits(balloon, where + " text", *lf[i].text, true);
    if (lf[i].texten) expectFits(balloon, where + " texten", *lf[i].texten, false);
  }
}

TEST_P(ScriptLayout, EveryQuestionFitsTheQuizBalloonAndEveryChoiceItsButton) {
  if (!module->quizFrames) return;
  const Label balloon = labels().of("stageuiqa", "lines");
  // The three buttons are alike; the engine deals each choice onto any of them.
  const Label button = labels().of("stageuiqa", "a1");
  const auto& qf = *module->quizFrames->qf;
  for (size_t i = 0; i < qf.size(); ++i) {
    const game::FrameRecord& q = qf[i];
    if (!q.text) continue;
    const std::string where = "qf #" + std::to_string(i + 1);
    expectFits(balloon, where + " text", *q.text, true);
    expectFits(balloon, where + " texten", q.texten.value_or(""), false);
    for (const auto& [field, choice, japanese] : {std::tuple{"answer", q.answer, true},
                                                  {"wrong1", q.wrong1, true},
                                                  {"wrong2", q.wrong2, true},
                                                  {"answeren", q.answeren, false},
                                                  {"wrong1en", q.wrong1en, false},
                                                  {"wrong2en", q.wrong2en, false}})
      expectFits(button, where + " " + field, choice.value_or(""), japanese);
  }
}

TEST_P(ScriptLayout, TheRewardsFitTheResultsScreens) {
  const auto& rewards = module->normalFrames.rewards;
  if (!module->quizFrames) return;  // an introduction leads to no results screen
  const Label title = labels().of("res-les", "title"), item = labels().of("res-les", "itemname");
  for (const char* f : {"title", "titleen"})
    expectFits(title, std::string("lesson ") + f, rewards.value(f, ""), f[5] != 'e');
  for (const char* f : {"itemName", "itemNameen"})
    expectFits(item, std::string("lesson ") + f, rewards.value(f, ""), f[8] != 'e');
  const auto& quiz = module->quizFrames->rewards;
  const Label showItem = labels().of("res-quiz", "itemname"), body = labels().of("res-quiz", "body");
  for (const char* f : {"itemName", "itemNameen"})
    expectFits(showItem, std::string("show ") + f, quiz.value(f, ""), f[8] != 'e');
  for (const char* f : {"goodJp", "okJp", "badJp"}) expectFits(body, f, quiz.value(f, ""), true);
  for (const char* f : {"goodEn", "okEn", "badEn"}) expectFits(body, f, quiz.value(f, ""), false);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptLayout, ::testing::ValuesIn(allModules()), testName);

}  // namespace
