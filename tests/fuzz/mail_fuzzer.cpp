// Whatever a mailbox holds, each entry reads as a mail or as none, and a mail's expiry can be written and read again.
#include "online/cloud/mail_data.h"
#include "services/cloud/database_ref.h"
#include "services/cloud/wire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  for (const auto& [key, entry] :
       services::ChildrenOf(services::ParseJson({reinterpret_cast<const char*>(data), size}))) {
    const std::optional<MailData> mail = ParseMail(key, entry);
    if (mail && !DateTime::Parse(mail->time.ToString())) std::abort();
  }
  return 0;
}
