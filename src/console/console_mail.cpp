// The console's sending of mails, and its log of them.
//
// A mail to everyone is written into the global mailbox above the counter, where no player copies it yet, and the
// counter is then raised past it, which releases it. Either write may fail or lose its answer; until the counter is
// known to have passed the mail, the journal keeps it. Settling it finds the mail released, and the send complete, or
// takes the mail back out of the box while the counter is still below it, so that no later mail to everyone, from any
// console, releases it along with its own. A mail to one player is written under a key that a retry uses again.
#include <fmt/ranges.h>

#include "console/management_scene_manager.h"
#include "core/saturating.h"
#include "core/string_table.h"
#include "core/text_parsing.h"
#include "data/tables/table.h"
#include "engine/os/crypto.h"
#include "engine/os/encoding.h"
#include "online/cloud/cloud_keys.h"
#include "online/cloud/mail_data.h"

namespace Management {
namespace {

using services::DatabaseStatus;
using services::IntOf;
using services::TextOf;
using namespace cloud_keys;

constexpr char kExpiryForm[] = "YYYY-MM-DD HH:MM";

// The text id of the name of an item or a package; none for any other mail, or a row that does not exist.
std::optional<int> RowTitle(int mailType, int row) {
  if (mailType == MailData::kItem && Table::Item().Contains(row)) return Table::Item()[row].title;
  if (mailType == MailData::kPackage && Table::StoreProduct().Contains(row)) return Table::StoreProduct()[row].title;
  return std::nullopt;
}

std::string GlobalMailKey(int number) { return fmt::format("{}{}", kGlobalMailPrefix, number); }

// The random tail keeps apart two mails of the same second, from whichever console.
std::string NewPersonalMailKey() {
  return fmt::format("{} {}", DateTime::Now().ToLocalString(), ToHex(RandomBytes(4)));
}

// The minimum for an empty field, which means no expiry; none for a text that is no date and time.
std::optional<DateTime> ExpiryIn(std::string_view text) {
  text = Trim(text);
  return text.empty() ? std::optional(DateTime::Min()) : DateTime::Parse(text);
}

}  // namespace

bool ManagementSceneManager::IsSendable() {
  const bool needsRow = type == MailData::kItem || type == MailData::kPackage;
  const std::optional<int> row = WholeNumber(itemBuffIndexInputfield->GetText());
  const std::optional<int> count = WholeNumber(countInputfield->GetText());
  const std::optional<DateTime> expiry = ExpiryIn(timeInputfield->GetText());
  std::string wrong;
  if (type == kNoType) {
    wrong = "Choose what to send.";
  } else if (needsRow && !(row && RowTitle(type, *row))) {
    wrong = "Choose an item or a package.";
  } else if (!count) {
    wrong = "Enter a whole number as the count.";
  } else if (*count < 1) {
    wrong = "The count must be 1 or more: a mail only gives. To take away, change the player's balance.";
  } else if (!expiry) {
    wrong = fmt::format("Enter the expiry as {}, or leave it empty for none.", kExpiryForm);
  } else if (!expiry->IsMin() && *expiry <= DateTime::Now()) {
    wrong = fmt::format("That expiry has passed: enter a later one, as {}, or leave it empty for none.", kExpiryForm);
  }
  Tell(wrong);
  return wrong.empty();
}

services::Json ManagementSceneManager::GetMailDictionary() {
  index = WholeNumber(itemBuffIndexInputfield->GetText()).value_or(0);
  return {{kMailIndex, index},
          {kMailCount, WholeNumber(countInputfield->GetText()).value()},
          {kMailDesc, descriptionInputfield->GetText()},
          {kMailTime, ExpiryIn(timeInputfield->GetText()).value().ToString()},
          {kMailTitle, titleInputfield->GetText()},
          {kMailType, type}};
}

void ManagementSceneManager::OnAllSendBtnClick() {
  if (sendsUnderWay > 0 || isCheckingMailBox || !IsSendable()) return;
  if (type != MailData::kTickets && type != MailData::kGems) return Tell("Items and packages go to one player only.");
  if (unreleased) {
    return Tell(fmt::format("First choose what becomes of {}, which stands unreleased in the global mailbox.",
                            GlobalMailKey(unreleased->number)));
  }
  if (!KeepJournal()) return Tell(Capitalized(fmt::format("Nothing was sent: {}.", CannotKeepJournal())));
  if (mustCheckMailBox && !journal->globalMail) {
    Tell("Looking in the global mailbox for a mail that was never released, first…");
    return CheckUnreleasedMail(true);
  }
  const Json mail = GetMailDictionary();
  ++sendsUnderWay;
  Tell("Sending…");
  if (journal->globalMail) return SettleGlobalMail(Settling::NextTap, "", mail);
  StartGlobalMail(mail);
}

void ManagementSceneManager::StartGlobalMail(const Json& mail) {
  Root().Child(kGlobalMailCounter).Read(this, [this, mail](const DatabaseResult& counter) {
    const std::optional<int> number = IntOf(counter.value);
    if (!counter)
      return EndGlobalMail(Settling::ThisSend, fmt::format("Sending failed: {}. Nothing was sent.", Failure(counter)));
    if (!number) {
      return EndGlobalMail(Settling::ThisSend,
                           fmt::format("Sending failed: {} holds no number. Nothing was sent.", kGlobalMailCounter));
    }
    journal->globalMail = {mail, *number};
    if (!KeepJournal()) {
      journal->globalMail.reset();
      return EndGlobalMail(Settling::ThisSend,
                           fmt::format("Sending failed: {}. Nothing was sent.", CannotKeepJournal()));
    }
    ClaimGlobalMail();
  });
}

// Takes the first free number from the journal's on; another console may be after the same one.
void ManagementSceneManager::ClaimGlobalMail() {
  const auto [mail, number] = *journal->globalMail;
  const auto claim = [mail](const Json& stored) { return stored.is_null() ? std::optional(mail) : std::nullopt; };
  Root()
      .Child(kGlobalMailBox)
      .Child(GlobalMailKey(number))
      .Transact(claim, this, [this, number](const DatabaseResult& result) {
        if (result.status == DatabaseStatus::Aborted) {
          journal->globalMail->number = SaturatingAdd(number, 1);
          if (!KeepJournal()) {
            // Nothing of this mail stands in the box yet.
            journal->globalMail.reset();
            return EndGlobalMail(Settling::ThisSend,
                                 fmt::format("Sending failed: {}. Nothing was sent.", CannotKeepJournal()));
          }
          return ClaimGlobalMail();
        }
        if (result.status == DatabaseStatus::NotSignedIn) {
          // Turned away before anything was written.
          journal->globalMail.reset();
          KeepJournal();
          return EndGlobalMail(Settling::ThisSend,
                               fmt::format("Sending failed: {}. Nothing was sent.", Failure(result)));
        }
        if (!result) return SettleGlobalMail(Settling::ThisSend, Failure(result), {});
        ReleaseGlobalMail(Settling::ThisSend);
      });
}

// Players copy the mails below the counter, so it passes a number only once that mail is written.
void ManagementSceneManager::ReleaseGlobalMail(Settling how) {
  const int number = journal->globalMail->number;
  const auto raise = [number](const Json& stored) -> std::optional<Json> {
    return std::max(IntOf(stored).value_or(0), SaturatingAdd(number, 1));
  };
  Root().Child(kGlobalMailCounter).Transact(raise, this, [this, how](const DatabaseResult& result) {
    if (result.status == DatabaseStatus::NotSignedIn) {
      // The mail stands in the box, unreleased; signing in again takes it back out.
      return EndGlobalMail(how, fmt::format("Sending failed: {}. Nothing went out: sign in again, and the console "
                                            "takes the mail back out of the mailbox.",
                                            Failure(result)));
    }
    if (!result) return SettleGlobalMail(how, Failure(result), {});
    OnGlobalMailSent(how, {});
  });
}

// `failure` says why this send failed; `again` is the mail of a later tap, which is sent once this one is settled.
void ManagementSceneManager::SettleGlobalMail(Settling how, const std::string& failure, const Json& again) {
  const auto [mail, number] = *journal->globalMail;
  const auto unsettled = [this, how, failure](const DatabaseResult& result) {
    EndGlobalMail(how, GlobalMailNotSettled(how, failure, Failure(result)));
  };
  Root().Child(kGlobalMailBox).Child(GlobalMailKey(number)).Read(this, [=, this](const DatabaseResult& stored) {
    if (!stored) return unsettled(stored);
    if (stored.value != mail) {
      journal->globalMail.reset();
      KeepJournal();
      if (how == Settling::NextTap) return StartGlobalMail(again);
      return EndGlobalMail(how, how == Settling::AtStart
                                    ? "The mail to everyone that was left unconfirmed was not sent."
                                    : fmt::format("Sending failed: {}. Nothing was sent.", failure));
    }
    Root().Child(kGlobalMailCounter).Read(this, [=, this](const DatabaseResult& counter) {
      if (!counter) return unsettled(counter);
      if (IntOf(counter.value).value_or(0) > number) return OnGlobalMailSent(how, again);
      if (how == Settling::NextTap && again == mail) return ReleaseGlobalMail(Settling::ThisSend);
      WithdrawGlobalMail(how, failure, again);
    });
  });
}

// Below the counter no player can have had it, so taking it out of the box undoes the send.
void ManagementSceneManager::WithdrawGlobalMail(Settling how, const std::string& failure, const Json& again) {
  const auto [mail, number] = *journal->globalMail;
  const auto takeBack = [mail](const Json& stored) { return stored == mail ? std::optional(Json()) : std::nullopt; };
  const auto taken = [=, this](const DatabaseResult& counter) {
    if (!counter) return EndGlobalMail(how, GlobalMailNotSettled(how, failure, Failure(counter)));
    journal->globalMail.reset();
    KeepJournal();
    if (IntOf(counter.value).value_or(0) > number) {
      return EndGlobalMail(how,
                           "The mail to everyone may have reached some players: another mail to everyone went out "
                           "while it was being taken back.");
    }
    if (how == Settling::NextTap) return StartGlobalMail(again);
    EndGlobalMail(how,
                  how == Settling::AtStart
                      ? "The mail to everyone that was left unconfirmed has been taken back: nothing of it was sent."
                      : fmt::format("Sending failed: {}. Nothing was sent.", failure));
  };
  Root()
      .Child(kGlobalMailBox)
      .Child(GlobalMailKey(number))
      .Transact(takeBack, this, [=, this](const DatabaseResult& result) {
        if (!result && result.status != DatabaseStatus::Aborted)
          return EndGlobalMail(how, GlobalMailNotSettled(how, failure, Failure(result)));
        Root().Child(kGlobalMailCounter).Read(this, taken);
      });
}

std::string ManagementSceneManager::GlobalMailNotSettled(Settling how, const std::string& failure,
                                                         const std::string& reason) {
  if (how == Settling::ThisSend) {
    return fmt::format(
        "Sending failed: {}. Whether the mail went out is not known yet: tap Send to all again, and it "
        "goes out once at most.",
        failure);
  }
  return fmt::format(
      "{} is not settled yet: {}. Send it again, and it goes out once at most.",
      how == Settling::AtStart ? "The mail to everyone that was left unconfirmed" : "The earlier mail to everyone",
      reason);
}

void ManagementSceneManager::OnGlobalMailSent(Settling how, const Json& again) {
  const ConsoleJournal::GlobalMail sent = *std::exchange(journal->globalMail, std::nullopt);
  const std::string key = GlobalMailKey(sent.number);
  // In the same write: when it fails, the next start finds the mail gone out, and logs it then.
  journal->unlogged[key] = LogRecord(sent.mail, "all");
  KeepJournal();
  const bool isThisTap = how == Settling::ThisSend || (how == Settling::NextTap && again == sent.mail);
  if (how == Settling::AtStart) {
    EndGlobalMail(how, fmt::format("The mail to everyone that was left unconfirmed did go out, as {}.", key));
  } else {
    EndGlobalMail(how, isThisTap ? ""
                                 : fmt::format("The earlier mail to everyone did go out after all, as {}. Tap "
                                               "Send to all again to send this one.",
                                               key));
  }
  OnMailSent(key, isThisTap);
}

void ManagementSceneManager::EndGlobalMail(Settling how, const std::string& status) {
  --sendsUnderWay;
  if (how != Settling::AtStart) return Tell(status);
  Note(status);
  // There may be more than one.
  if (mustCheckMailBox && !journal->globalMail) CheckUnreleasedMail(false);
}

void ManagementSceneManager::TellOfDamagedJournal() {
  const std::vector<std::string>& lost = journal->Unreadable();
  const bool isAllLost = std::ranges::count(lost, "everything") > 0;
  Note(fmt::format("The console's journal of unfinished sends and changes was damaged, and is kept as {}: {}",
                   journal->KeptAside()->filename().string(),
                   isAllLost ? "nothing of it could be read, so look by hand at the mails and changes made last."
                             : fmt::format("what it held of {} could not be read, so look at those by hand.",
                                           fmt::join(lost, " or "))));
  // A mail to everyone that it held is settled as usual; one that it may have lost is looked for.
  if (!journal->globalMail) {
    mustCheckMailBox = true;
    CheckUnreleasedMail(true);
  }
}

// Mails are written at the counter and above, and released by raising it, so an unreleased one stands at the counter.
void ManagementSceneManager::CheckUnreleasedMail(bool saysNone) {
  if (isCheckingMailBox) return;
  isCheckingMailBox = true;
  const auto unchecked = [this](const std::string& why) {
    isCheckingMailBox = false;
    Note(fmt::format("The global mailbox could not be looked at: {}. It is looked at before the next mail to everyone.",
                     why));
  };
  Root().Child(kGlobalMailCounter).Read(this, [=, this](const DatabaseResult& counter) {
    if (!counter) return unchecked(Failure(counter));
    const std::optional<int> counted = IntOf(counter.value);
    if (!counted) return unchecked(fmt::format("{} holds no number", kGlobalMailCounter));
    // One taken back leaves a gap below the next.
    const int number = std::max(*counted, firstUnreleasedToCheck);
    Root().Child(kGlobalMailBox).Child(GlobalMailKey(number)).Read(this, [=, this](const DatabaseResult& stored) {
      if (!stored) return unchecked(Failure(stored));
      isCheckingMailBox = false;
      if (stored.value.is_null()) {
        mustCheckMailBox = false;
        if (saysNone) Note("No mail stands unreleased in the global mailbox.");
        return;
      }
      unreleased = {stored.value, number};
      const Json& mail = stored.value;
      const bool isGems = IntOf(mail.value(kMailType, Json())) == MailData::kGems;
      unreleasedText->SetText(
          fmt::format("{} stands in the global mailbox, written but never released: {} {} (\"{}\"). The next mail to "
                      "everyone would "
                      "release it along with its own.",
                      GlobalMailKey(number), mail.value(kMailCount, Json()).dump(), isGems ? "gems" : "tickets",
                      TextOf(mail.value(kMailDesc, Json())).value_or("")));
      unreleasedPanel->SetActive(true);
    });
  });
}

bool ManagementSceneManager::AdoptUnreleasedMail() {
  journal->globalMail = *unreleased;
  if (!KeepJournal()) {
    journal->globalMail.reset();
    Tell(Capitalized(fmt::format("{}.", CannotKeepJournal())));
    return false;
  }
  unreleasedPanel->SetActive(false);
  unreleased.reset();
  firstUnreleasedToCheck = SaturatingAdd(journal->globalMail->number, 1);
  ++sendsUnderWay;
  return true;
}

void ManagementSceneManager::OnSendUnreleasedBtnClick() {
  if (unreleased && AdoptUnreleasedMail()) ReleaseGlobalMail(Settling::AtStart);
}

void ManagementSceneManager::OnTakeBackUnreleasedBtnClick() {
  if (unreleased && AdoptUnreleasedMail()) WithdrawGlobalMail(Settling::AtStart, "", {});
}

void ManagementSceneManager::OnSendBtnClick() {
  if (sendsUnderWay > 0 || !IsSendable()) return;
  const std::optional<std::string> userId = UserId();
  if (!userId) return;
  if (!KeepJournal()) return Tell(Capitalized(fmt::format("Nothing was sent: {}.", CannotKeepJournal())));
  Json mail = GetMailDictionary();
  // As a text id, so that the player reads it in their own language.
  if (const std::optional<int> title = RowTitle(type, index)) mail[kMailTitle] = *title;
  ++sendsUnderWay;
  Tell("Sending…");
  if (journal->personalMail) return SettlePersonalMail(Settling::NextTap, "", mail, *userId);
  SendPersonalMail(mail, *userId);
}

// A mail that is sent again after it was not confirmed keeps its key, so that it lands on itself.
void ManagementSceneManager::SendPersonalMail(const Json& mail, const std::string& userId) {
  const services::DatabaseRef player = PlayerNode(userId);
  player.Child(kUserData).Child(kTicket).Read(this, [=, this](const DatabaseResult& record) {
    if (!record)
      return EndPersonalMail(Settling::ThisSend, fmt::format("Sending failed: {}. Nothing was sent.", Failure(record)));
    if (record.value.is_null()) {
      return EndPersonalMail(Settling::ThisSend,
                             fmt::format("There is no player with the user id {}: nothing was sent.", userId));
    }
    const bool isRetry =
        journal->personalMail && journal->personalMail->mail == mail && journal->personalMail->user == userId;
    const std::optional<ConsoleJournal::PersonalMail> before = journal->personalMail;
    journal->personalMail = {mail, userId, isRetry ? journal->personalMail->key : NewPersonalMailKey()};
    if (!KeepJournal()) {
      journal->personalMail = before;
      return EndPersonalMail(Settling::ThisSend,
                             fmt::format("Sending failed: {}. Nothing was sent.", CannotKeepJournal()));
    }
    player.Child(kMail)
        .Child(kMailBox)
        .Child(journal->personalMail->key)
        .Update(mail, this, [this, isRetry](const DatabaseResult& result) {
          if (result.status == DatabaseStatus::NotSignedIn) {
            // Turned away before anything was written; only an earlier try may have arrived.
            const std::string failure = Failure(result);
            if (isRetry) {
              return EndPersonalMail(Settling::ThisSend,
                                     fmt::format("Sending failed: {}. Sign in again, and the console settles the "
                                                 "earlier try of this mail.",
                                                 failure));
            }
            journal->personalMail.reset();
            KeepJournal();
            return EndPersonalMail(Settling::ThisSend, fmt::format("Sending failed: {}. Nothing was sent.", failure));
          }
          if (!result) return SettlePersonalMail(Settling::ThisSend, Failure(result), {}, "");
          OnPersonalMailSent(Settling::ThisSend, true);
        });
  });
}

// A mail that a player has taken is no longer in their box, but is recorded among the taken ones under its key.
void ManagementSceneManager::SettlePersonalMail(Settling how, const std::string& failure, const Json& again,
                                                const std::string& againUser) {
  const ConsoleJournal::PersonalMail unsettled = *journal->personalMail;
  const bool isThisTap =
      how == Settling::ThisSend || (how == Settling::NextTap && again == unsettled.mail && againUser == unsettled.user);
  const std::string which = how == Settling::AtStart
                                ? fmt::format("The mail to {} that was left unconfirmed", unsettled.user)
                                : fmt::format("The earlier mail to {}", unsettled.user);
  const auto notKnown = [=, this](const DatabaseResult& result) {
    EndPersonalMail(how, how == Settling::ThisSend
                             ? fmt::format("Sending failed: {}. Whether the mail arrived is not known yet: tap Send "
                                           "again, and it arrives once at most.",
                                           failure)
                             : fmt::format("{} is not settled yet: {}. Send it again, and it arrives once at most.",
                                           which, Failure(result)));
  };
  const auto arrived = [=, this](const Json& boxed, const Json& taken) {
    if (!boxed.is_null() || !taken.is_null()) {
      if (isThisTap) return OnPersonalMailSent(how, true);
      EndPersonalMail(how, how == Settling::AtStart
                               ? which + " did arrive."
                               : which + " did arrive after all. Tap Send again to send this one.");
      return OnPersonalMailSent(how, false);
    }
    if (how == Settling::NextTap && isThisTap) return SendPersonalMail(again, againUser);
    journal->personalMail.reset();
    KeepJournal();
    if (how == Settling::NextTap) return SendPersonalMail(again, againUser);
    EndPersonalMail(how, how == Settling::AtStart ? which + " was not sent."
                                                  : fmt::format("Sending failed: {}. Nothing was sent.", failure));
  };
  const services::DatabaseRef mails = PlayerNode(unsettled.user).Child(kMail);
  mails.Child(kMailBox).Child(unsettled.key).Read(this, [=, this](const DatabaseResult& boxed) {
    if (!boxed) return notKnown(boxed);
    mails.Child(kGetMail).Child(unsettled.key).Read(this, [=](const DatabaseResult& taken) {
      if (!taken) return notKnown(taken);
      arrived(boxed.value, taken.value);
    });
  });
}

void ManagementSceneManager::OnPersonalMailSent(Settling how, bool isThisTap) {
  const ConsoleJournal::PersonalMail sent = *std::exchange(journal->personalMail, std::nullopt);
  journal->unlogged[sent.key] = LogRecord(sent.mail, sent.user);
  KeepJournal();
  if (isThisTap) EndPersonalMail(how, "");
  OnMailSent(sent.key, isThisTap && how != Settling::AtStart);
}

void ManagementSceneManager::EndPersonalMail(Settling how, const std::string& status) {
  --sendsUnderWay;
  if (how == Settling::AtStart) return Note(status);
  Tell(status);
}

services::Json ManagementSceneManager::LogRecord(const Json& mail, const std::string& user) {
  return {{"user", user}, {"type", GetTypeStr(mail[kMailType], mail[kMailIndex])}, {"count", mail[kMailCount]}};
}

void ManagementSceneManager::OnMailSent(const std::string& mailId, bool isThisTap) {
  if (isThisTap) SendCompleteInit();
  SaveMailLog(mailId, false);
}

void ManagementSceneManager::SendCompleteInit() {
  type = kNoType;
  index = 0;
  for (const auto& field :
       {countInputfield, descriptionInputfield, titleInputfield, timeInputfield, itemBuffIndexInputfield}) {
    field->SetText("");
  }
  sendCompletePanel->SetActive(true);
}

// An answer that was lost leaves the log to say whether the record landed. The journal keeps the record until it is
// known to be written, or refused, so that a console closed meanwhile writes it at its next start.
void ManagementSceneManager::SaveMailLog(const std::string& mailId, bool isLeft) {
  const Json dic = journal->unlogged.at(mailId);
  const std::string& email = auth.CurrentUser()->email;
  const services::DatabaseRef record =
      Root().Child(kLog).Child(services::EscapeKey(email.substr(0, email.find('@')))).Child(mailId);
  const auto logged = [this, mailId, dic, isLeft] {
    if (journal->unlogged.contains(mailId) && journal->unlogged[mailId] == dic) {
      journal->unlogged.erase(mailId);
      KeepJournal();
    }
    if (isLeft) Note(fmt::format("The mail {} had gone out without its log record: it is logged now.", mailId));
  };
  const auto notLogged = [this, mailId](const std::string& failure) {
    journal->unlogged.erase(mailId);
    KeepJournal();
    Note(fmt::format("The mail {} was sent, but it could not be logged: {}.", mailId, failure));
  };
  record.Set(dic, this, [=, this](const DatabaseResult& result) {
    if (result) return logged();
    if (result.status != DatabaseStatus::Unreachable) return notLogged(Failure(result));
    record.Read(this, [=, this](const DatabaseResult& read) {
      if (read && read.value == dic) return logged();
      if (read) return notLogged(Failure(result));
      Note(
          fmt::format("The mail {} was sent; whether it was logged is not known: {}. The console logs it when it is "
                      "next opened.",
                      mailId, Failure(read)));
    });
  });
}

std::string ManagementSceneManager::GetTypeStr(int mailType, int row) {
  if (const std::optional<int> title = RowTitle(mailType, row)) return Lang(*title);
  constexpr const char* kNames[] = {"ticket", "gem", "item", "package"};
  return mailType >= 0 && mailType < std::ssize(kNames) ? kNames[mailType] : "";
}

}  // namespace Management
