// Popups, the toast and the effects, in the running game.
#include "core/app_main.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "framework/effects/buff_effect_panel.h"
#include "framework/effects/effect_manager.h"
#include "framework/effects/money_effect.h"
#include "framework/game_ui_component.h"
#include "framework/notification_utility.h"
#include "framework/popups/get_mail_reward_popup_message.h"
#include "framework/popups/item_buy_popup_message.h"
#include "framework/popups/popup_message_utility.h"
#include "framework/widgets/button.h"
#include "screens/lobby/store_button.h"
#include "screens/lobby/title_bar_ui.h"
#include "tests/support/game/game_test.h"

namespace test {
namespace {

using qirn::ui::GameUIComponent;
using qirn::UIExtension::PopupMessageUtility;
using qirn::util::NotificationUtility;
using MessageType = PopupMessageUtility::MessageType;

class Popups : public GameTest {
 protected:
  // The tables and the atlases are there, and nothing moves behind the popups.
  void WaitAtTitle() {
    // Stops at the title, so no story or lobby screen changes while a popup is being checked.
    game.Start();
    BootToTitle();
  }
  static PopupMessageUtility& Factory() { return *PopupMessageUtility::Ins(); }
};

TEST_F(Popups, AClosingPopupTakesNoSecondTapAndAReusedOneForgetsItsHandlers) {
  WaitAtTitle();
  int purchases = 0;
  int refusals = 0;
  const auto first = Factory().CreateYesNoPopup("Buy?", [&] { ++purchases; }, [&] { ++refusals; });
  Wait(0.3f);
  // The centre is read before the first tap. The two later taps read the rectangles again, so they
  // still aim at the buttons if closing has moved or scaled them.
  const Vec2 yes = first->buttons.at(0)->Object().ScreenRect().Center();
  TapAt(yes);
  TapAt(first->buttons.at(0)->Object().ScreenRect().Center());
  TapAt(first->buttons.at(1)->Object().ScreenRect().Center());
  // If the popup were already gone, the extra taps would have hit nothing and the counts below
  // would prove nothing.
  ASSERT_TRUE(first->IsActive()) << "the taps came too late to show anything";
  EXPECT_EQ(purchases, 1);
  EXPECT_EQ(refusals, 0);

  Wait(0.3f);
  int answers = 0;
  // The factory returns the same object as before, now with only a yes handler. That purchases
  // stays at 1 shows that the handler of its first use has been dropped.
  EXPECT_EQ(Factory().CreateYesNoPopup("Again?", [&] { ++answers; }), first);
  AnswerPopup(0);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(purchases, 1);
}

TEST_F(Popups, TheBackKeyClosesTheNewestPopupOnceAndAFailingButtonStillCloses) {
  WaitAtTitle();
  // A type the factory does not know gives an empty result.
  EXPECT_FALSE(Factory().CreateMessage(static_cast<MessageType>(10)));
  const auto older = Factory().CreateOneButtonPopup("Older", "", [] { throw std::runtime_error("the button broke"); });
  EXPECT_EQ(older->buttons.at(0)->text->GetText(), BaseDBLang(Define::BTN_OK));
  int closes = 0;
  const auto newer = Factory().CreateMessage(MessageType::NoButton);
  newer->SetupElement("Newer", [&] { ++closes; });

  // Starts closing the newer popup, so the key arrives while it is still on its way out. The popup
  // must swallow that press: its handler runs once in all, and the older popup stays open.
  newer->Dispose();
  Back();
  Wait(0.3f);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(FrontPopup(), older) << "the closing popup takes the key";

  // The handler throws here. The error ends up in the log, and the popup must close all the same.
  AnswerPopup(0);
  ExpectError("the button broke");
  EXPECT_FALSE(Factory().IsAnyShowing());
}

TEST_F(Popups, APopupMadeAfterAChangeOfFontHasTheNewOne) {
  WaitAtTitle();
  Manager::FontManager& fonts = AppMain::Ins()->FontManager();
  fonts.ChangeAllFonts(Manager::FontManager::OpenSans);
  // This popup takes the one waiting in the pool and stays open, so the next call has to build
  // another. Only that one is created after the font change, which is the case under test.
  Factory().CreateOneButtonPopup("From the pool");
  EXPECT_EQ(Factory().CreateOneButtonPopup("Newly made")->mainText->GetFont(),
            fonts.GetFont(Manager::FontManager::OpenSans));
}

TEST_F(Popups, TheRewardPopupShowsWhatFitsAndNothingOfItsLastUse) {
  WaitAtTitle();
  const Sprite gem = DataBaseManager::GetPriceTypeSprite(PriceType::Gem);
  // Of 40 rewards the popup shows 16. The second round reuses it with a single reward, so any slot
  // left filled from the first would push the count above 1. The title follows the number too,
  // plural and then singular.
  for (auto [rewards, shown, title] : {std::tuple{40, 16, texts::kRewardsReceived}, {1, 1, texts::kRewardReceived}}) {
    Factory().CreateGetMailRewardPopup(std::vector(rewards, gem), std::vector<std::string>(rewards, "x7"));
    Wait(0.3f);
    EXPECT_EQ(std::ranges::count(VisibleTexts(), "x7"), shown);
    EXPECT_TRUE(ShowsText(Lang(title)));
    AnswerPopup(0);
  }
}

TEST_F(Popups, EveryPopupFitsItsTextsInEveryLanguage) {
  WaitAtTitle();
  const Sprite gem = DataBaseManager::GetPriceTypeSprite(PriceType::Gem);
  const auto hub = GameUIComponent::Ins();
  // Each action must bring up a popup, as the loop below dereferences the front one. Long amounts
  // such as x99999 test the width of the texts.
  const std::vector<Action> popups{
      [&] { hub->OnLobbyPopupBtnClick(); },
      [&] { hub->OnStoreBtnClick(); },
      [&] { hub->NotEnoughMoney(PriceType::Ticket); },
      [&] { hub->NotEnoughMoney(PriceType::Item, 2, 10); },
      [&] { Factory().CreateChangeMoneyPopup(gem, 1000, 10000); },
      [&] { Factory().CreateItemBuyCompletePopup(Table::Item().At(10)); },
      [&] { Factory().CreateGetMailRewardPopup(std::vector(16, gem), std::vector<std::string>(16, "x99999")); },
      [&] {
        Factory().CreateGuestSignCheckPopupPopup(BaseDBLang(base_texts::kGuestWarning),
                                                 BaseDBLang(base_texts::kGuestCancel), {},
                                                 BaseDBLang(base_texts::kGuestConfirm));
      },
  };
  // The language is set before any popup opens, so each of the eight is shown anew in all four
  // languages, 32 times in total.
  for (const Languages language : {Languages::ENG, Languages::KOR, Languages::PRT, Languages::IDN}) {
    DataManager::Ins()->SetLanguageSetting(language);
    for (const Action& show : popups) {
      show();
      Wait(0.3f);
      const Rect panel = FrontPopup()->backgroundImageRect->ScreenRect();
      // The part of the panel inside the screen equals the whole panel only when nothing sticks
      // out.
      EXPECT_EQ(panel.Intersect(Scene::Root().ScreenRect()), panel) << FrontPopup()->Object().Name();
      EXPECT_THAT(TextFaults(), testing::IsEmpty());
      // Closes the popup again, so that the next one is checked alone.
      Back();
      Wait(0.3f);
    }
  }
}

TEST_F(Popups, ToastsTakeTurnsAndABadOneHoldsNobodyUp) {
  WaitAtTitle();
  NotificationUtility& toast = *NotificationUtility::Ins();
  // Four toasts are queued at once: a loss, a character that does not exist, a plain text and a
  // change of zero.
  toast.Append(1, -3);
  toast.Append(999, 1);
  toast.Append("The tide has turned");
  toast.Append(2, 0);

  const auto label = [](int character) { return Lang(Table::Character().At(character).notiTextID); };
  Wait(1);
  EXPECT_EQ(toast.text->GetText(), label(1) + "  <color=red>-3</color>");
  EXPECT_TRUE(IsVisible(toast.thumbnail->Object()));
  Wait(2.5f);
  // Three and a half seconds in, the first toast still has its turn. The text must then follow
  // within two seconds, which leaves the broken entry before it no turn of its own.
  EXPECT_FALSE(ShowsText("The tide has turned"));
  WaitForText("The tide has turned", 2);
  ExpectError("Character has no row 999");
  // A plain text has no character, so the picture of the first toast must be hidden again.
  EXPECT_FALSE(IsVisible(toast.thumbnail->Object()));
  WaitForText(label(2) + "  0", 5);
  // Zero is coloured like a gain; only the -3 above was red.
  EXPECT_THAT(toast.text->GetText(), testing::HasSubstr("green"));
  WaitUntil("the toast's end", [&] { return !toast.IsRunning(); }, 4);
  EXPECT_FALSE(IsVisible(toast.m_BackGround->Object()));
}

TEST_F(Popups, FloatersRiseUnderTheirCounterAndEveryEffectEnds) {
  Launch();
  EffectManager& effects = *EffectManager::Ins();
  effects.ShowMoneyEffect(PriceType::Ticket, 0, true);
  effects.ShowMoneyEffect(PriceType::Ticket, 5, false);
  effects.ShowMoneyEffect(PriceType::Gem, -30, true);
  const auto floaters = effects.moneyEffectTr->GetAllInChildren<MoneyEffect>();
  // Only the gem change makes a floater: the ticket change of zero does not, nor does the one
  // whose last argument is false.
  ASSERT_EQ(floaters.size(), 1u);
  Item gift;
  gift.buffValue = 4;
  effects.ShowBuffEffect(gift);
  effects.ShowVnSelectAddStat(2, 7, {});
  effects.ShowAdLoadFailText();

  Wait(0.6f);
  const Vec2 counter = GameUIComponent::Ins()->titleBarUI->gemButton->Object().ScreenRect().Center();
  // Y grows upwards, so the floater should now be 80 units below the centre of the gem counter,
  // give or take one.
  EXPECT_LT((floaters[0]->Object().ScreenPosition() - counter + Vec2{0, 80}).Length(), 1);
  const std::vector<std::string> shown{"-30", "+4", "+7", BaseDBLang(base_texts::kAdNotReady)};
  // The hub's own texts are visible as well, hence a superset and not an exact list.
  EXPECT_THAT(VisibleTexts(), testing::IsSupersetOf(shown));
  Wait(2);
  EXPECT_THAT(VisibleTexts(), testing::Each(testing::Not(testing::AnyOfArray(shown))));
  EXPECT_FALSE(effects.buffEffectPanel->IsActive());
}

}  // namespace
}  // namespace test
