// The stage's choice window. The prices themselves are tested with the chat's choices.
#include "core/string_table.h"
#include "core/text_ids.h"
#include "online/connectivity/network_manager.h"
#include "tests/story/vn_test.h"

namespace test {
namespace {

class VnChoice : public VnTest {
 protected:
  // Option k leads to row 30 + k. The second costs 3 tickets, and its branch raises a stat.
  void Offer(NodeType type, float delay = 0, std::string line = "Run/Hide/Stay") {
    Play({{.num = 20,
           .type = type,
           .line = std::move(line),
           .next = {30, 31, 32},
           .slots = {{}, {C::None, P::Goods1, "3"}},
           .delay = delay},
          Talk(30, "Ran"),
          Talk(31, "Hid", 0, {{C::Add, P::Stat, "1,2"}}),
          Talk(32, "Stayed")});
    Wait(0.9f);
  }
};

TEST_F(VnChoice, APaidOptionNeedsMoneyAndAConnectionAndIsPaidOnce) {
  Launch();
  HoldCount("ticket", 2);
  Offer(NodeType::VnSelect);
  Tap("Option1");
  WaitForText(Lang(texts::kNotEnoughTickets));
  AnswerPopup(1);

  HoldCount("ticket", 7);
  NetworkManager::Ins()->isConnect = false;
  Tap("Option1");
  AnswerPopup(0);
  EXPECT_EQ(Save().GetTicketAmount(), 7);

  NetworkManager::Ins()->isConnect = true;
  const Vec2 option = FindVisible("Option1")->ScreenPosition();
  for (int tap = 0; tap < 5; ++tap) TapAt(option);
  WaitForText("+2", 1);
  WaitForText("Hid");
  EXPECT_EQ(Save().GetTicketAmount(), 4);

  Offer(NodeType::VnSelect);
  Tap("Option1");
  WaitForRow(31);
  EXPECT_EQ(Save().GetTicketAmount(), 4);
}

TEST_F(VnChoice, TimeTakesTheHiddenLastOptionUnlessATapCameFirst) {
  Offer(NodeType::VnTimeSelect, 1.2f);
  EXPECT_FALSE(FindVisible("Option2"));
  WaitForText("Stayed", 1);
  EXPECT_FALSE(FindVisible("Option0"));

  Offer(NodeType::VnTimeSelect, 1.2f);
  Tap("Option1");
  Wait(2);
  EXPECT_EQ(CurrentRow(), 31);
}

TEST_F(VnChoice, APictureChoiceHasATitleAndOnePicturePerOption) {
  Offer(NodeType::VnImageSelect, 0, "100001/th_cg_ilan/th_cg_teo/th_cg_jun");
  EXPECT_TRUE(ShowsText(Lang(100001)));
  EXPECT_EQ(FindVisible("Option1/Card/Picture")->Get<Image>()->GetSprite().Name(), "th_cg_teo");
  EXPECT_FALSE(FindVisible("Option3"));
  Tap("Option2");
  WaitForRow(32);
}

}  // namespace
}  // namespace test
