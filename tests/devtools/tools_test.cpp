/*
 * Checks three developer tools by their results: generated chat rows, a gradient sweep that runs
 * over time, and the rule by which tree composites stop early. The first two tests work on an
 * engine scene; the tree test needs none, as its tasks are plain objects.
 */
#include "data/save/data_manager.h"
#include "data/tables/table.h"
#include "devtools/behaviour_tree.h"
#include "devtools/test_data_set.h"
#include "devtools/testers.h"
#include "engine/scene/scene.h"
#include "tests/support/driver.h"
#include "tests/support/engine_test.h"

namespace {

using DevTools = test::EngineTest;

TEST_F(DevTools, SyntheticRowsChainAndRefuseATakenId) {
  Scene::Root().AddChild("Save").Add<DataManager>();
  int num = 0;
  // The call moves num on by a hundred and uses it as the row id, so 0 gives rows 100 and 200.
  TestDataSet::AddTransite(num, false, false, 2);
  TestDataSet::AddTransite(num, true, true, 2);
  EXPECT_EQ(num, 200);
  EXPECT_EQ(Table::ChatData()[100].param1, Parameter::FadeOut);
  EXPECT_EQ(Table::ChatData()[200].param1, Parameter::FadeIn);
  TestDataSet::AddNormalDialog(num, "x", 700, 1);
  EXPECT_EQ(Table::ChatLanguage()[700].kor, "<color=#000000>:700/x/</color>");
  EXPECT_EQ(Table::ChatData()[700].nextIndices, std::vector{800});
  EXPECT_THROW(TestDataSet::AddNormalDialog(num, "y", 700, 1), std::invalid_argument);

  TestDataSet::SetTestData();
  // A second call has to start afresh: adding to the rows of the first would meet taken ids and
  // throw, as above.
  TestDataSet::SetTestData();
  EXPECT_EQ(Table::ChatData().Count(), 6);
  EXPECT_EQ(Table::ChatData()[600].nextIndices, std::vector{9900000});
}

TEST_F(DevTools, ASweepRestartsFromTheOtherEndAndAnyOtherTargetHoldsIt) {
  auto& tester = Scene::Root().AddChild("Tester").Add<EffectTest>();
  tester.uIGradient = tester.Object().Add<Image>(kWhite).SetGradient(Gradient{kWhite, kBlack});
  const auto offsetAfter = [&](int target, float seconds) {
    tester.OffSet(target);
    test::Wait(seconds);
    return tester.uIGradient->GetGradient()->offset;
  };
  // A sweep goes from -1 to 1 in one second: 0.5 s gives -1 + 2 * 0.5 = 0, and starting again for
  // 0.25 s gives -0.5.
  EXPECT_NEAR(offsetAfter(1, 0.5f), 0, 0.1);
  EXPECT_NEAR(offsetAfter(1, 0.25f), -0.5, 0.1);
  EXPECT_NEAR(offsetAfter(0, 1), -0.5, 0.1);
  EXPECT_EQ(offsetAfter(-1, 1.2f), -1);
  EXPECT_FALSE(tester.offsetCor);
}

TEST(BehaviourTree, ACompositeStopsAtTheFirstChildThatDecidesIt) {
  struct NeverRun : ActionTask {
    bool Run() override { throw std::logic_error("ran"); }
  };
  SelectorTask selector;
  SequenceTask sequence;
  EXPECT_FALSE(selector.Run());
  EXPECT_TRUE(sequence.Run());
  // TestTask succeeds, which decides the selector; the empty selector fails, which decides the
  // sequence. Reaching NeverRun would throw.
  selector.AddChild(std::make_unique<TestTask>());
  selector.AddChild(std::make_unique<NeverRun>());
  sequence.AddChild(std::make_unique<TestTask>());
  sequence.AddChild(std::make_unique<SelectorTask>());
  sequence.AddChild(std::make_unique<NeverRun>());
  EXPECT_TRUE(selector.Run());
  EXPECT_FALSE(sequence.Run());
}

}  // namespace
