/*
 * Opens the shop and the windows around it under four settings of language and window size, and
 * fails on a visible text that overflows its box. The test body runs once for each Setting and
 * goes through the windows in a fixed order, filling each before ExpectFit measures it.
 */
#include "tests/screens/economy_test.h"

namespace test {
namespace {

struct Setting {
  const char* language;
  Vec2 window;
};

class ShopTexts : public EconomyTest, public testing::WithParamInterface<Setting> {
 protected:
  // Also those that are scrolled out of sight.
  static void ExpectFit(const Component& window, const std::string& what) {
    // Steps frames first, so that new contents are laid out before they are measured.
    StepFrames();
    for (const Ref<Text>& text : window.Object().GetAllInChildren<Text>())
      EXPECT_FALSE(text->IsActiveInScene() && text->Overflows()) << what << ": " << text->GetText();
  }
};

TEST_P(ShopTexts, FitTheirBoxes) {
  game.options.language = GetParam().language;
  game.options.windowSize = GetParam().window;
  StartInLobby();
  // Opens the chapters' products and sells out product 48, so that those kinds of tile are
  // measured too.
  Save().SetEndData(0, true, false);
  Save().SetStoreProductBuyCnt(48, 1);
  Tap("Shop");
  for (const char* tab : {"FeaturedTab", "GemsTab", "TicketsTab", "GiftsTab"}) {
    Tap(tab);
    ExpectFit(*Hub().storeUIComponent, tab);
  }

  ItemInfoUIComponent& dialog = *Hub().itemInfoUIComponent;
  const auto showEach = [&](const auto& table) {
    for (const auto& row : table) {
      dialog.Show(row);
      ExpectFit(dialog, "the item dialog");
    }
  };
  showEach(Table::Item());
  showEach(Table::SideSetting());
  showEach(Table::StoreProduct());
  Back();
  Back();

  Hub().storeProductPopupNoticeUI->OnComponentAppears();
  Hub().storeProductPopupNoticeUI->SetData(2);
  ExpectFit(*Hub().storeProductPopupNoticeUI, "the notice");
  Back();
  Tap("Mail");
  Settle();
  ExpectFit(*Hub().mailUIComponent, "the empty mailbox");
  Hub().mailUIComponent->AddMailContent(
      {"a", "210003", "211002", MailData::kItem, 99999, 30, DateTime::FromLocal(2999, 12, 28, 23, 59, 59)});
  ExpectFit(*Hub().mailUIComponent, "the mailbox");
  Back();
  Hub().attendancePanel->OnComponentAppears();
  ExpectFit(*Hub().attendancePanel, "attendance");
}

// The language alone names each run, and the names must be unique, so a second setting with the
// same language would need a longer name.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, ShopTexts,
                         testing::Values(Setting{"en", {540, 960}}, Setting{"ko", {720, 960}},
                                         Setting{"pt", {540, 960}}, Setting{"id", {450, 1050}}),
                         [](const auto& info) { return info.param.language; });

}  // namespace
}  // namespace test
