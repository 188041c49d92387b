/*
 * Signs the player in by asking the prompt for an account name, which becomes the token. The login
 * is kept in memory until it is replaced or logged out.
 */
#include "services/providers/local_sign_in_provider.h"

namespace services {
namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  // "  ann b " gives "ann b": first 2, last 6, length 5.
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void LocalSignInProvider::LogIn(const LoginRequest&, const Owner& owner, Callback done) {
  auto onAnswer = [this, done = Tie(owner, std::move(done))](const std::optional<std::string>& answer) mutable {
    const std::string account = Trimmed(answer.value_or(""));
    // A cancel and a blank name end alike, and an earlier login stays.
    if (account.empty()) return done(std::nullopt);
    login = ProviderLogin{.token = account};
    done(CurrentLogin());
  };
  prompt->AskAccountName(name, Tie(this, std::move(onAnswer)));
}

void LocalSignInProvider::Refresh(const Owner& owner, Callback done) {
  if (owner.Exists()) done(CurrentLogin());
}

}  // namespace services
