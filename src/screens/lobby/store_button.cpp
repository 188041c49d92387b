/*
 * Shows the saved ticket or gem amount on a counter. UpdateUI picks the currency, and both paths
 * meet in ShowBalance, which starts CountTo at once or from inside a pop of the button. The text
 * on show is the starting point of the next count, so no separate record of the old balance is
 * kept.
 */
#include "screens/lobby/store_button.h"

#include <cmath>

#include "core/setting.h"
#include "core/text_parsing.h"
#include "data/save/data_manager.h"

namespace qirn::UIExtension {
namespace {

constexpr Color kLowColor{1, 0, 0, 1};
constexpr float kCountSeconds = 0.5f;

}  // namespace

void StoreButton::Initialize() {
  if (!button) button = Object().Get<Button>();
  const DataManager& save = *DataManager::Ins();
  button->text->SetText(std::to_string(type == StoreButtonType::Ticket ? save.GetTicketAmount() : save.GetGemAmount()));
  m_btn_color = button->text->GetColor();
}

void StoreButton::UpdateUI(bool ani) { type == StoreButtonType::Ticket ? TicketUpdateUI(ani) : CoinUpdateUI(ani); }

void StoreButton::TicketUpdateUI(bool ani) {
  const int tickets = DataManager::Ins()->GetTicketAmount();
  // At the threshold itself the blink already stops. Below it a running blink is left alone, so
  // that repeated updates don't start it over.
  if (tickets >= Settings().ToInt(CoreSystem::Setting::NOTI_NEED_TICKET_AMOUNT)) {
    blinking.Kill();
    button->text->SetColor(kWhite);
  } else if (!blinking) {
    blinking = tween::Tint(*button->text, kLowColor, 1.5f)
                   .SetEase(Ease::Linear)
                   .SetDelay(0.5f)
                   .SetLoops(Tween::kForever, LoopType::Yoyo);
  }
  ShowBalance(tickets, ani);
}

void StoreButton::CoinUpdateUI(bool ani) { ShowBalance(DataManager::Ins()->GetGemAmount(), ani); }

void StoreButton::ShowBalance(int balance, bool ani) {
  SceneObject& counter = button->Object();
  if (_animationSequence) {
    // A pop cut short would leave the counter enlarged. The kill also drops a count that the old
    // pop had not started yet.
    _animationSequence.Kill();
    counter.SetScale(1);
  }
  if (!ani) return CountTo(balance);

  // The count starts at the peak, 0.1 s in, and so ends 0.1 s after the 0.5 s pop.
  _animationSequence = tween::MakeSequence(this)
                           .Append(tween::Scale(counter, 1.2f, 0.1f).SetEase(Ease::Linear))
                           .AppendCallback([this, balance] { CountTo(balance); })
                           .AppendInterval(0.2f)
                           .Append(tween::Scale(counter, 1, 0.2f).SetEase(Ease::Linear));
}

void StoreButton::CountTo(int balance) {
  const double shown = ParseInt(button->text->GetText()).value_or(0);
  counting.Kill();
  // The tween gives a share of the way, since a float cannot hold every balance.
  counting = tween::Value(this, 0, 1, kCountSeconds, [this, shown, balance](float share) {
    // From 100 to 300, a share of 0.25 gives 150.
    button->text->SetText(std::to_string(std::llround(shown + (balance - shown) * share)));
  });
}

}  // namespace qirn::UIExtension
