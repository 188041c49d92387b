// Who may sign in, and who a token belongs to. Tokens and passwords are stored as hashes only. Safe on any thread.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/sqlite.h"

namespace backend {

struct Caller {
  std::string uid;
  std::string staffEmail;  // empty for a player

  bool IsStaff() const { return !staffEmail.empty(); }
};

struct Session {
  Caller caller;
  std::string token;
};

class Accounts {
 public:
  explicit Accounts(const std::filesystem::path& dataDir);

  Session SignInAnonymously();
  // The account of `subject` at `provider`, made on first use. The caller has established that the subject is genuine.
  Session SignInWithProvider(std::string_view provider, std::string_view subject);
  std::optional<Session> SignInWithPassword(std::string_view email, std::string_view password);
  std::optional<Caller> FindCaller(std::string_view token);

  // Throws std::runtime_error for an address that is malformed or taken, and for a short password.
  void AddStaff(std::string_view email, std::string_view password);
  bool HasStaff();

 private:
  Session OpenSession(Caller caller);

  std::mutex mutex;
  Sqlite store;
};

}  // namespace backend
