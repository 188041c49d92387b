/*
 * Gathers build, device and account details into a support mail and hands the device a mailto
 * link; the texts are escaped before the link is put together.
 */
#include "online/connectivity/email_sender.h"

#include "core/setting.h"
#include "core/version_info.h"
#include "engine/os/device.h"
#include "online/cloud/firebase_manager.h"

void EmailSender::OnClickEvent() {
  const Ref<FirebaseManager> cloud = FirebaseManager::Ins();
  const std::string body = fmt::format(
      "Write Message to .\n\n{0}\nVersion : v{1}\nDevice Model : {2}\nDevice OS : {3}\nUser ID : {4}\n{0}\n",
      std::string(35, '_'), CoreSystem::VersionInfo::ToStr(), Device::Model(), Device::OperatingSystem(),
      cloud->user ? cloud->userId : "");
  OpenSupportMail(EscapeURL("Quorinel Bug Report / Etc. QnA"), EscapeURL(body));
}

std::string EmailSender::EscapeURL(std::string_view url) {
  constexpr std::string_view kReserved = " @&;:<>=?\"'/\\!#%+$,{}|^[]`";
  std::string escaped;
  for (const char c : url) {
    // Where char is signed, a byte above 127 would be negative and print with a minus sign instead
    // of as two hex digits.
    const auto byte = static_cast<unsigned char>(c);
    // Works byte by byte: a line break becomes %0A, and an é in UTF-8 becomes %C3%A9.
    if (byte < ' ' || byte > '~' || kReserved.find(c) != std::string_view::npos) {
      escaped += fmt::format("%{:02X}", byte);
    } else {
      escaped += c;
    }
  }
  return escaped;
}

void EmailSender::OpenSupportMail(std::string_view subject, std::string_view body) {
  const std::string recipient = Settings().ToString(CoreSystem::Setting::CM_ADRESS);
  Device::OpenUrl(fmt::format("mailto:{}?subject={}&body={}", recipient, subject, body));
}
