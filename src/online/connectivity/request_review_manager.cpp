/*
 * Links two rounds of questions. `RequestMore` asks the opening one, where yes leads to
 * `RequestMoreReview` and no to `RequestCM`; both of these end in `Offer`. The action to run at
 * the end sits in one shared slot, which `Leave` reads when the player answers, so it has to be
 * set before that.
 */
#include "online/connectivity/request_review_manager.h"

#include "core/setting.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "core/version_info.h"
#include "engine/os/device.h"
#include "engine/scene/local.h"
#include "online/connectivity/email_sender.h"
#include "online/online_screens.h"

namespace qirn::util {
namespace {

constexpr char kProductName[] = "Quorinel";

struct ReviewChain {
  Action m_CallBack;
};

void Leave() { Call(RequestReviewManager::CallBack()); }

void OpenFeedbackMail() {
  // `{0}` is a line of eight underscores, used above and below the device details. The arguments
  // are numbered by position, so one inserted in the middle shifts the others.
  const std::string body = fmt::format(
      "Please write here \n\n\n\n{0}\nApp : {1}({2})\n\nDevice Model : {3}\n\nDevice OS : {4}\n\n{0}",
      std::string(8, '_'), kProductName, CoreSystem::VersionInfo::version, Device::Model(), Device::OperatingSystem());
  EmailSender::OpenSupportMail(fmt::format("Requirements for improvement ({}) ", kProductName),
                               RequestReviewManager::EscapeURL(body));
}

// The last question of the chain: either answer leaves it.
void Offer(int prompt, int accept, int decline, void (*action)()) {
  // Holds its own copy of the function pointer, as the answer may come after `Offer` has returned.
  // The action runs before the chain's callback; a refusal runs the callback alone.
  const auto accepted = [action] {
    action();
    Leave();
  };
  online_screens::Ask(Lang(prompt), Lang(accept), accepted, Lang(decline), Leave);
}

}  // namespace

Action& RequestReviewManager::CallBack() { return Local<ReviewChain>().m_CallBack; }

void RequestReviewManager::RequestMore() {
  online_screens::Ask(Lang(texts::kEnjoyingPrompt), Lang(texts::kEnjoyingYes), RequestMoreReview,
                      Lang(texts::kEnjoyingNo), RequestCM);
}

void RequestReviewManager::RequestMoreReview() {
  Offer(texts::kReviewPrompt, texts::kReviewAccept, texts::kReviewDecline, DoGoToMarketPage);
}

void RequestReviewManager::RequestCM() {
  Offer(texts::kFeedbackPrompt, texts::kFeedbackAccept, texts::kFeedbackDecline, OpenFeedbackMail);
}

void RequestReviewManager::DoGoToMarketPage() {
  Device::OpenUrl(Settings().ToString(CoreSystem::Setting::GOOGLEPLAY_FREE_URL));
}

std::string RequestReviewManager::EscapeURL(std::string_view url) { return EmailSender::EscapeURL(url); }

}  // namespace qirn::util
