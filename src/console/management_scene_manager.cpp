// The console's start-up, its sign-in, and the choosing of what to send.
#include "console/management_scene_manager.h"

#include "core/string_table.h"
#include "core/text_parsing.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "data/tables/table_files.h"
#include "engine/engine.h"
#include "engine/os/log.h"
#include "engine/storage/files.h"
#include "online/cloud/cloud_keys.h"
#include "online/cloud/mail_data.h"
#include "online/fetch.h"
#include "services/service_config.h"

namespace Management {
namespace {

using services::DatabaseStatus;

constexpr std::string_view kCommonTitleStr = "[구매 아이템 지급]";
constexpr std::string_view kTicketLabel = "티켓 x";
constexpr std::string_view kGemLabel = "블루젬 x";
// Both ends count: item rows 30 to 37, eight in all, get visible buttons in CreateObjectBtn. The
// other rows' buttons are hidden, and OnChangeTypeBtnClick takes a hidden button as not on offer.
constexpr int kFirstMailableItem = 30;
constexpr int kLastMailableItem = 37;
constexpr int kExpiryDays = 7;
constexpr Color kChosenRed{1, 0.45f, 0.45f, 1};

// In seconds of real time.
constexpr double kWaitBeforeLoad = 2;
constexpr double kWaitBeforeButtons = 1;
constexpr double kWaitBeforeRetry = 5;

// An empty `chosen` equals no index, so passing none turns the whole list white.
void Highlight(const std::vector<Ref<qirn::UIExtension::Button>>& buttons, std::optional<int> chosen) {
  for (int i = 0; i < std::ssize(buttons); ++i) buttons[i]->targetGraphic->SetColor(i == chosen ? kChosenRed : kWhite);
}

// Tells only that the files are there, not that they are from this run: that is how tables stored
// earlier can stand in after a failed fetch.
bool HasCommonTables() {
  return std::ranges::all_of(table_files::Common(),
                             [](const std::string& name) { return exists(TableLoad::PathOf(name)); });
}

}  // namespace

void ManagementSceneManager::OnCreate() {
  DataManager::Ins()->SetLanguageSetting(Languages::KOR);
  for (const auto& panel : {sendPanel, sendCompletePanel, checkMoneyPanel, changeCompletePanel, unreleasedPanel})
    panel->SetActive(false);
  // The position in the list is handed on as the mail type, so the buttons must be in the order of
  // MailData's values.
  for (int i = 0; i < std::ssize(changeTypeBtns); ++i) {
    changeTypeBtns[i]->onClick.Add(this, &ManagementSceneManager::OnChangeTypeBtnClick, i);
  }
}

void ManagementSceneManager::OnFirstFrame() {
  database = std::make_unique<services::CloudDatabase>();
  journal.emplace(Engine::Current().Options().dataFolder);
  // Stays off until LoadTablesCor has the tables, since the desk behind the sign-in names items
  // and packages from them.
  loginBtn->SetInteractable(false);
  StartRoutine(LoadTablesCor());
}

void ManagementSceneManager::OnUpdate() {
  FocusBtn();
  if (isLogin) sendPanelFields.CheckFocus();
}

Routine ManagementSceneManager::LoadTablesCor() {
  Tell("Fetching the tables…");
  // The fetch runs alongside the wait, so two seconds is a minimum and not an addition: a fetch of
  // half a second goes on after 2 s, one of 3 s after 3 s.
  const RoutineHandle fetching = StartRoutine(FetchTablesCor());
  co_await RealSeconds(kWaitBeforeLoad);
  co_await fetching;

  // Shared with the callback, so the flag outlives whichever of the two ends first.
  const auto loaded = std::make_shared<bool>(false);
  DataBaseManager::Ins()->Init();
  DataBaseManager::Ins()->CommDBLoad([loaded] { *loaded = true; });
  co_await Until([loaded] { return *loaded; });
  // Sign-in opens a second before the item and package buttons exist. Code that looks up a button
  // by row must therefore check the list's size, as OnChangeTypeBtnClick does.
  loginBtn->SetInteractable(true);
  co_await RealSeconds(kWaitBeforeButtons);
  CreateObjectBtn();
}

// The tables of an earlier run serve when the server's cannot be had.
Routine ManagementSceneManager::FetchTablesCor() {
  for (;;) {
    for (const std::string& name : table_files::Common()) {
      const Fetch table(services::ServiceConfig::Current().TableUrl(table_files::FileName(name)));
      co_await table.Finished();
      if (!table.Response().Ok()) {
        const HttpResponse& answer = table.Response();
        LogWarning("the table {} could not be fetched: {}", name,
                   answer.error == HttpError::None ? fmt::format("status {}", answer.status) : answer.errorText);
        // Leaves only the loop over names. Tables already written in this round stay, and the
        // check below decides whether the stored files are enough or another round is due.
        break;
      }
      WriteFileAtomically(TableLoad::PathOf(name), table.Response().body);
    }
    if (HasCommonTables()) break;
    Tell("The tables could not be fetched from the content server. Trying again…");
    co_await RealSeconds(kWaitBeforeRetry);
  }
  Tell("");
}

void ManagementSceneManager::OnLoginBtnClick() {
  // The exchange both tests and sets the flag, so a second tap during a sign-in stops here.
  // OnSignedIn clears it for success and failure alike.
  if (isLogin || std::exchange(isSigningIn, true)) return;
  Tell("");
  const auto credential =
      services::Credential::Password(std::string(Trim(idInputfield->GetText())), pwInputfield->GetText());
  auth.SignIn(credential, this, [this](const services::AuthResult& result) { OnSignedIn(result); });
}

void ManagementSceneManager::OnSignedIn(const services::AuthResult& result) {
  isSigningIn = false;
  if (!result.user) {
    return Tell(result.refused ? "The sign-in failed: the address or the password is wrong."
                               : "The sign-in failed: the server did not answer.");
  }
  pwInputfield->SetText("");
  signInAgainText->SetText("");
  loginPanel->SetActive(false);
  // An address with "cs" anywhere in it is shown no button for mail to everyone.
  allSendBtn->SetActive(result.user->email.find("cs") == std::string::npos);
  sendPanel->SetActive(true);
  sendPanelFields.SetFocus(0);
  // Set before the journal is settled: SignInAgain does nothing while this is false, so a request
  // that finds the sign-in expired could not bring the login panel back.
  isLogin = true;
  SettleJournal();
}

// What an earlier run left unconfirmed is settled at once: a mail that stands in the global mailbox unreleased would
// otherwise go out with the next mail to everyone, from whichever console.
void ManagementSceneManager::SettleJournal() {
  // Written at once, so that staff hear now, and not at their first send, when it cannot be kept.
  if (!KeepJournal()) {
    // What it may hold is not known, so no mail goes to everyone before the global mailbox has been looked at.
    Note(Capitalized(fmt::format("{}.", CannotKeepJournal())));
    return;
  }
  // The exchange comes second in the condition, so the flag is set only when there is something to
  // tell, and later sign-ins of the same run don't repeat it.
  if (journal->KeptAside() && !std::exchange(isToldOfDamage, true)) TellOfDamagedJournal();
  if (!journal->LeftWaiting().empty() && !std::exchange(isToldOfWaiting, true)) {
    mustCheckMailBox = true;
    for (const std::filesystem::path& left : journal->LeftWaiting()) {
      Note(
          fmt::format("{}, left by a console that was closed, holds what this one cannot take over beside its own: "
                      "a console opened later settles it.",
                      left.filename().string()));
    }
  }
  // After a sign-in that the server no longer knew, what is still under way settles itself.
  const bool isSending = sendsUnderWay > 0;
  if (!isSending && journal->globalMail) {
    ++sendsUnderWay;
    SettleGlobalMail(Settling::AtStart, "", {});
  }
  // Uses the count as it stood on entry. The global mail above may just have raised sendsUnderWay
  // to 1, and that must not keep the personal mail from being settled too.
  if (!isSending && journal->personalMail) {
    ++sendsUnderWay;
    SettlePersonalMail(Settling::AtStart, "", {}, "");
  }
  if (!isChanging && journal->change) {
    isChanging = true;
    SettleChange(Settling::AtStart, "");
  }
  if (!isSending) {
    for (const auto& [mailId, record] : journal->unlogged) SaveMailLog(mailId, true);
  }
}

void ManagementSceneManager::CreateObjectBtn() {
  for (int i = 0; i < Table::Item().Count(); ++i) {
    const int title = Table::Item()[i].title;
    // Hidden rows get a button as well, so that a button's position in the list equals its table
    // row. Highlight and OnChangeTypeBtnClick both index by row.
    itemBtns.push_back(
        AddObjectBtn(*itemScrollRect, MailData::kItem, i, title, i >= kFirstMailableItem && i <= kLastMailableItem));
    const Ref<ItemBuffManagementPrefab> entry =
        itemBuffPrefab.Instantiate<ItemBuffManagementPrefab>(*itemBuffScrollRect->Content());
    entry->Object().SetName(fmt::format("Item{}", i));
    entry->SetData({Lang(title), i, true});
  }
  for (int i = 0; i < Table::StoreProduct().Count(); ++i) {
    const StoreProduct& product = Table::StoreProduct()[i];
    // Only products sold for cash are shown; the others keep their place in the list, hidden.
    packageBtns.push_back(
        AddObjectBtn(*packageScrollRect, MailData::kPackage, i, product.title, product.priceType == PriceType::Cash));
  }
}

Ref<qirn::UIExtension::Button> ManagementSceneManager::AddObjectBtn(ScrollView& list, int mailType, int row,
                                                                    int titleId, bool shown) {
  const Ref<Button> button = objectBtnPrefab.Instantiate<Button>(*list.Content());
  button->Object().SetName(fmt::format("Row{}", row));
  button->SetActive(shown);
  button->text->SetText(Lang(titleId));
  button->onClick.Add(this, &ManagementSceneManager::OnObjectBtnClick, mailType, row);
  return button;
}

void ManagementSceneManager::OnObjectBtnClick(int mailType, int row) {
  // The row goes into both `index` and its field before the type is applied: OnChangeTypeBtnClick
  // describes the row in `index`, and FocusBtn reads `index` back from the field in each frame.
  index = row;
  // A package always starts at a count of 1, while an item keeps a count that staff have already
  // typed.
  if (mailType == MailData::kPackage || countInputfield->GetText().empty()) countInputfield->SetText("1");
  itemBuffIndexInputfield->SetText(std::to_string(row));
  OnChangeTypeBtnClick(mailType);
}

void ManagementSceneManager::OnChangeTypeBtnClick(int mailType) {
  type = mailType;
  titleInputfield->SetText(kCommonTitleStr);
  // These types have no table row, so the row field is emptied. `type` is already set here, which
  // OnCountChanged needs to pick its label.
  if (type == MailData::kTickets || type == MailData::kGems) {
    OnCountChanged();
    itemBuffIndexInputfield->SetText("");
  } else if (type == MailData::kItem || type == MailData::kPackage) {
    const auto& buttons = type == MailData::kItem ? itemBtns : packageBtns;
    // `index` may come from typed text, so it can be negative, past the end or a hidden row. For
    // items, 30 is offered and gets its description; 29 has a button, but a hidden one, so
    // description and row field are emptied.
    const bool offered = index >= 0 && index < std::ssize(buttons) && buttons[index]->IsActive();
    descriptionInputfield->SetText(offered ? GetTypeStr(type, index) : "");
    if (!offered) itemBuffIndexInputfield->SetText("");
  }
}

// The count is appended as typed, so "5" for tickets gives "티켓 x5". Other types are described by
// their row, and their text is left alone.
void ManagementSceneManager::OnCountChanged() {
  if (type != MailData::kTickets && type != MailData::kGems) return;
  descriptionInputfield->SetText(std::string(type == MailData::kTickets ? kTicketLabel : kGemLabel) +
                                 countInputfield->GetText());
}

void ManagementSceneManager::CopyTimeStr() {
  timeInputfield->SetText(DateTime::Now().AddDays(kExpiryDays).ToLocalString());
}

// Runs in each frame, so a row typed by hand takes effect without a tap: "12" makes `index` 12,
// and text that is no whole number gives 0. An empty field highlights no row and leaves `index` as
// it was.
void ManagementSceneManager::FocusBtn() {
  std::optional<int> chosen;
  if ((type == MailData::kItem || type == MailData::kPackage) && !itemBuffIndexInputfield->GetText().empty()) {
    chosen = index = WholeNumber(itemBuffIndexInputfield->GetText()).value_or(0);
  }
  Highlight(changeTypeBtns, type);
  Highlight(itemBtns, type == MailData::kItem ? chosen : std::nullopt);
  Highlight(packageBtns, type == MailData::kPackage ? chosen : std::nullopt);
}

// Replaces whatever was shown; an empty text also hides the box around it.
void ManagementSceneManager::Tell(const std::string& status) {
  statusText->SetText(status);
  statusText->Object().Parent()->SetActive(!status.empty());
}

// Keeps the lines already shown, which matters at sign-in, when SettleJournal may have several
// things to report one after another.
void ManagementSceneManager::Note(const std::string& line) {
  const std::string& shown = statusText->GetText();
  Tell(shown.empty() ? line : fmt::format("{}\n{}", shown, line));
}

// Gives a clause without capital or full stop, for callers to put after a colon, as Succeeded
// does. It is more than a lookup: an expired sign-in also switches the panels.
std::string ManagementSceneManager::Failure(const DatabaseResult& result) {
  switch (result.status) {
    case DatabaseStatus::Unreachable:
      return "the server did not answer";
    case DatabaseStatus::NotSignedIn:
      SignInAgain();
      return "the server no longer knows this sign-in";
    case DatabaseStatus::Aborted:
      return "the player has no such value";
    case DatabaseStatus::Contended:
      return "other writes to the same place kept coming in";
    default:
      return "the server refused it";
  }
}

// The desk is put away meanwhile, with what its fields hold; signing in again settles what was left unconfirmed.
void ManagementSceneManager::SignInAgain() {
  // Several requests may fail for the same reason; only the first one switches the panels.
  if (!std::exchange(isLogin, false)) return;
  sendPanel->SetActive(false);
  loginPanel->SetActive(true);
  signInAgainText->SetText("The server no longer knows this sign-in: sign in again.");
}

bool ManagementSceneManager::Succeeded(const DatabaseResult& result, std::string_view what) {
  if (result) return true;
  Tell(fmt::format("{} failed: {}.", what, Failure(result)));
  return false;
}

// Needs the database made in OnFirstFrame and a signed-in user, since value() has nothing to
// return without one.
services::DatabaseRef ManagementSceneManager::Root() { return database->Root(auth.CurrentUser().value()); }

services::DatabaseRef ManagementSceneManager::PlayerNode(const std::string& userId) {
  return Root().Child(cloud_keys::kUsers).Child(userId);
}

// Checks only the form of the id, because it becomes a key in the database path; whether such a
// player exists is not looked up here.
std::optional<std::string> ManagementSceneManager::UserId() {
  const std::string_view uid = Trim(uidInputfield->GetText());
  if (services::IsValidKey(uid)) return std::string(uid);
  Tell(uid.empty() ? "Enter the player's user id." : "That is not a user id: it cannot hold any of . $ # [ ] /");
  return std::nullopt;
}

std::optional<int> ManagementSceneManager::WholeNumber(std::string_view text) {
  text = Trim(text);
  // The dashes and minus signs that keyboards, input methods and pasted text give.
  constexpr std::string_view kMinusSigns[] = {"\u2212", "\u2010", "\u2011", "\u2012", "\u2013", "\u2014",
                                              "\u2015", "\u2796", "\u207B", "\u208B", "\u02D7", "\u2E3A",
                                              "\u2E3B", "\uFE58", "\uFE63", "\uFF0D"};
  constexpr std::string_view kEmojiForm = "\uFE0F";
  for (const std::string_view sign : kMinusSigns) {
    if (!text.starts_with(sign)) continue;
    // The signs take several bytes in UTF-8, so the whole sequence is cut off and an ASCII minus
    // put in its place: U+2212 followed by "5" is parsed as "-5". A plain "-5" matches none of
    // them and goes to the last line.
    std::string_view rest = text.substr(sign.size());
    // The heavy minus may come with an invisible selector that asks for its emoji look; left in,
    // it would stand between sign and digits.
    if (rest.starts_with(kEmojiForm)) rest.remove_prefix(kEmojiForm.size());
    // A second sign makes the text no number, rather than handing the parser "--5" or "-+5".
    return rest.starts_with('-') || rest.starts_with('+') ? std::nullopt : ParseInt("-" + std::string(rest));
  }
  return ParseInt(text);
}

std::string ManagementSceneManager::Capitalized(std::string text) {
  // The cast is needed because toupper is undefined for negative char values other than EOF. Only
  // the first byte changes, so this suits texts that begin with an ASCII letter.
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

bool ManagementSceneManager::KeepJournal() {
  if (journal->Save()) return true;
  // A later successful save does not clear this.
  mustCheckMailBox = true;
  return false;
}

// Call it after a failed save, whose trouble it quotes. It starts in lower case and has no full
// stop, so a caller can build it into a sentence.
std::string ManagementSceneManager::CannotKeepJournal() const {
  return fmt::format(
      "the console cannot keep its journal of unfinished sends and changes ({}), and sends no mail and changes no "
      "count until it can: let it write in its data folder, or make room on the disk, and tap again",
      journal->Trouble());
}

}  // namespace Management
