// The tiers of the quiz results: what each wrong count earns, in both languages.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lessons/quizResult.h"
#include "shell/rewards.h"

namespace {

game::scripts::QuizReward reward() {
  game::scripts::QuizReward r;
  r.money = 300;
  r.moneyOK = 200;
  r.moneyBad = 100;
  r.moneyPoor = 20;
  r.goodJp = "good-jp";
  r.goodEn = "good-en";
  r.okJp = "ok-jp";
  r.okEn = "ok-en";
  r.badJp = "bad-jp";
  r.badEn = "bad-en";
  return r;
}

std::string orIdle(const char* animation) { return animation ? animation : "(idling)"; }

TEST(QuizTier, EachWrongCountEarnsItsTier) {
  struct Case {
    int wrong;
    bool english;
    bool passed;
    int amount;
    const char* message;
    const char* hero;
    const char* ghost;
  };
  for (const Case& c : {
           Case{0, false, true, 300, "good-jp", "jump", "(idling)"},
           Case{0, true, true, 300, "good-en", "jump", "(idling)"},
           Case{1, true, true, 200, "ok-en", "(idling)", "(idling)"},
           Case{2, false, true, 100, "bad-jp", "hungryidle", "angry"},
           Case{3, true, false, 20, "bad-en", "hungryidle", "angry"},
           // Out of range (no show gives these): the nearest tier.
           Case{-1, true, true, 300, "good-en", "jump", "(idling)"},
           Case{7, false, false, 20, "bad-jp", "hungryidle", "angry"},
       }) {
    SCOPED_TRACE(std::to_string(c.wrong) + (c.english ? " en" : " jp"));
    const auto t = game::quizTier(reward(), c.wrong, c.english);
    EXPECT_EQ(t.passed, c.passed);
    EXPECT_EQ(t.amount, c.amount);
    EXPECT_EQ(t.message, c.message);
    EXPECT_EQ(orIdle(t.heroAnimation), c.hero);
    EXPECT_EQ(orIdle(t.ghostAnimation), c.ghost);
  }
}

// A show can unlock exactly the items of its art's room group, each with its picture.
TEST(QuizResultRows, ThePicturesAreThoseOfTheRoomGroups) {
  const auto table = game::rewards::defaults();
  for (const auto* row : {&game::kNohQuizResult, &game::kKabukiQuizResult, &game::kBunrakuQuizResult}) {
    SCOPED_TRACE(row->id);
    std::set<std::string> group, pictured;
    for (const auto& [item, forSale] : table.at(row->roomGroup).items()) group.insert(item);
    for (const auto& [item, word] : row->pictures) pictured.insert(item);
    EXPECT_EQ(pictured, group);
  }
}

}  // namespace
