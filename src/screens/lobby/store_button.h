// A currency counter of the title bar. It counts up to the balance, and the tickets blink while they are low.
#pragma once

#include "engine/motion/tween.h"
#include "framework/widgets/button.h"

namespace qirn::UIExtension {

class StoreButton : public Component {
 public:
  enum class StoreButtonType : int { Ticket = 0, Coin = 1 };

  // Shows the balance at once.
  void Initialize();
  // With `ani` the counter also pops.
  void UpdateUI(bool ani);
  void TicketUpdateUI(bool ani);
  void CoinUpdateUI(bool ani);

  Ref<Button> button;  // its text always holds a whole number
  StoreButtonType type = StoreButtonType::Ticket;
  Color m_btn_color;

 protected:
  void OnEnable() override { UpdateUI(false); }

 private:
  void ShowBalance(int balance, bool ani);
  void CountTo(int balance);

  Sequence _animationSequence;
  Tween counting;
  Tween blinking;
};

}  // namespace qirn::UIExtension
