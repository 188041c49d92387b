/*
 * Runs the mailbox window. Each opening empties the hub's mailDatas, asks the cloud for the mails
 * and, when the answer comes, builds one pooled row for each entry. Claiming everything passes a
 * network check, then walks the rows: currency mails are paid here, other kinds by the row's own
 * GetReward, and what was gathered feeds a single popup at the end. The empty notice goes by
 * mailDatas while the claim loop goes by mailContents, so the two lists have to be kept in step.
 */
#include "screens/mail/mail_ui_component.h"

#include "core/app_main.h"
#include "core/define.h"
#include "core/saturating.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "engine/storage/save_file.h"
#include "framework/effects/effect_manager.h"
#include "framework/game_ui_component.h"
#include "framework/popups/popup_message_utility.h"
#include "framework/sound_manager.h"
#include "online/cloud/firebase_manager.h"
#include "screens/lobby/title_bar_ui.h"
#include "screens/mail/mail_content.h"
#include "screens/shop/rewards.h"
#include "screens/shop/shop_text_ids.h"

using qirn::ui::GameUIComponent;
using qirn::UIExtension::PopupMessageUtility;

namespace {

// The entries of the reward popup.
struct Haul {
  // The two lists run in parallel: entry i of one belongs to entry i of the other, so both must
  // grow at the same place.
  std::vector<Sprite> pictures;
  std::vector<std::string> amounts;

  void Append(const MailContent& row) {
    pictures.push_back(row.RewardPicture());
    amounts.push_back(row.RewardAmount());
  }

  // Shows the sum of a currency's mails, each paid with its own receipt, and lists it first.
  void Show(PriceType type, int sum) {
    // A sum of zero adds no entry and leaves the balance display alone.
    if (sum <= 0) return;
    type == PriceType::Ticket ? GameUIComponent::Ins()->UpdateTicketUI(true)
                              : GameUIComponent::Ins()->UpdateGemUI(true);
    pictures.insert(pictures.begin(), DataBaseManager::GetPriceTypeStickerSprite(type, false));
    amounts.insert(amounts.begin(), rewards::Times(sum));
  }
};

// The range check leans on the order of the type constants: a new kind of reward must lie between
// kTickets and kPackage to be claimable here.
bool HoldsKnownReward(const MailContent& row) {
  return row.data.type >= MailData::kTickets && row.data.type <= MailData::kPackage && !row.IsRewardUnknown();
}

}  // namespace

void MailUIComponent::Initialize() {
  GameUIComponent& hub = *GameUIComponent::Ins();
  hub.mailDatas.clear();
  ClearRows();
  hub.mailUIComponent = this;
  // Hides the notice while the read is under way, since the list that was just cleared would
  // otherwise pass for an empty mailbox.
  emptyText->Object().Parent()->SetActive(false);
  TabUIComponent::Initialize();

  EffectManager::Ins()->LoadingEffectSetActive(true);
  // One handler serves both callbacks, so whichever is called takes the loading effect down again.
  const Action onRead = Tie(this, &MailUIComponent::OnMailBoxRead);
  FirebaseManager::Ins()->ReadMailBox(onRead, onRead);

  closeText->SetText(Lang(texts::kClose));
  titleText->SetText(Lang(texts::kMailTitle));
  emptyText->SetText(Lang(texts::kMailEmpty));
  getAllBtn->text->SetText(Lang(texts::kClaimAll));
  tipText->SetText(Lang(texts::kMailTip));
}

// Quick openings have several reads under way, so each one's answer replaces the rows.
void MailUIComponent::OnMailBoxRead() {
  EffectManager::Ins()->LoadingEffectSetActive(false);
  ClearRows();
  for (const MailData& mail : GameUIComponent::Ins()->mailDatas) AddMailContent(mail);
  UpdateUI();
}

void MailUIComponent::OnComponentAppears() {
  Initialize();
  OpenAnimated();
  qirn::media::SoundManager::EFM_Play(Define::EFM_MINIPOPUP);
  getAllBtn->SetInteractable(true);
}

void MailUIComponent::OnComponentDisappears() { CloseAnimated(); }

void MailUIComponent::UpdateUI() { emptyText->Object().Parent()->SetActive(GameUIComponent::Ins()->mailDatas.empty()); }

void MailUIComponent::AddMailContent(const MailData& data) {
  const Ref<MailContent> row = Pool::Spawn<MailContent>(mailContentPrefab, *mailParent);
  row->UpdateUI(data);
  mailContents.push_back(row);
}

void MailUIComponent::RemoveMailContent(MailContent& row) {
  // A row that is no longer in the list erases nothing, and so is not recycled twice.
  if (std::erase(mailContents, Ref<MailContent>(row)) > 0) Pool::Recycle(row.Object());
}

void MailUIComponent::ClearRows() {
  // The member is emptied before the first row is recycled, so the list never holds rows that are
  // already back in the pool.
  for (const Ref<MailContent>& row : std::exchange(mailContents, {})) Pool::Recycle(row->Object());
}

void MailUIComponent::OnGetAllRewardBtnClick() {
  if (mailContents.empty()) return;
  getAllBtn->SetInteractable(false);
  AppMain::Ins()->CheckNetwork(Tie(this, &MailUIComponent::ClaimAll));
  getAllBtn->SetInteractable(true);
}

void MailUIComponent::ClaimAll() {
  int tickets = 0, gems = 0;
  Haul haul;
  // Walks a copy, because RemoveMailContent erases from mailContents and would break a loop over
  // the list itself.
  for (const Ref<MailContent>& row : std::vector(mailContents)) {
    const bool isCurrency = row->data.type == MailData::kTickets || row->data.type == MailData::kGems;
    // Only positive sums are paid, so a mail that gives nothing, or takes away, is left for its own button.
    if (!HoldsKnownReward(*row) || (isCurrency && row->data.count < 1 && !row->IsTaken())) continue;
    // Removal comes before the check for taken mails, so a mail that was already claimed loses its
    // row but pays nothing.
    RemoveMailContent(*row);
    if (row->IsTaken()) continue;
    if (isCurrency) {
      const bool isTickets = row->data.type == MailData::kTickets;
      int& sum = isTickets ? tickets : gems;
      // The sum is only for the popup, as each payment passes its own count: mails of 5, 10 and 20
      // tickets make three payments and one entry of 35. Saturating keeps a huge sum from wrapping
      // to a negative one, which Show would drop.
      sum = SaturatingAdd(sum, row->data.count);
      // The reward goes with the mail's own receipt, so that a mail claimed first on another device pays nothing.
      const FirebaseManager::MailClaim claim(row->data.id);
      // Lasts to the end of this branch, so the payment and TakeMail both fall inside it; it is
      // destroyed before the claim, which was built first.
      const SaveBatch batch;
      isTickets ? DataManager::Ins()->SetTicketAmount(row->data.count)
                : DataManager::Ins()->SetGemAmount(row->data.count);
      row->TakeMail();
    } else {
      haul.Append(*row);
      row->GetReward();
    }
  }
  // Each Show inserts at the front, so tickets end up first, then gems, then the other rewards.
  haul.Show(PriceType::Gem, gems);
  haul.Show(PriceType::Ticket, tickets);

  // If nothing was paid and no row is left, as when all the mails were already taken, no popup
  // appears.
  if (!haul.pictures.empty()) {
    PopupMessageUtility::Ins()->CreateGetMailRewardPopup(haul.pictures, haul.amounts);
  } else if (!mailContents.empty()) {
    PopupMessageUtility::Ins()->CreateOneButtonPopup(Lang(texts::kMailNotClaimable));
  }
  UpdateUI();
  rewards::RefreshBag();
  GameUIComponent::Ins()->titleBarUI->CheckAlert();
}
