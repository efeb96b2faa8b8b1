// The quiz stages' markers in the order the scenes collect them: the hero's layer is that of
// the second one, "z2".

#include <gtest/gtest.h>

#include <algorithm>

#include "lessons/quizScene.h"

namespace {

TEST(QuizMarkers, EachStageCollectsItsRowsInOrder) {
  struct Case {
    const game::QuizRow& row;
    size_t count;
    const char* last;
  };
  for (const Case& c :
       {Case{game::kNohQuiz, 39, "d5"}, Case{game::kKabukiQuiz, 35, "d7"}, Case{game::kBunrakuQuiz, 28, "c7"}}) {
    SCOPED_TRACE(c.row.id);
    const auto names = game::quizMarkers(c.row);
    ASSERT_EQ(names.size(), c.count);
    EXPECT_EQ(names[0], "z1");
    EXPECT_EQ(names[1], "z2");
    EXPECT_EQ(names.back(), c.last);
    EXPECT_NE(std::find(names.begin(), names.end(), c.row.start), names.end());
  }
  const auto noh = game::quizMarkers(game::kNohQuiz);
  EXPECT_EQ(noh[6], "h1");
  EXPECT_EQ(noh[30], "x1");
  EXPECT_EQ(noh[34], "d1");
}

}  // namespace
