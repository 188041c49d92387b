/*
 * Signs players and staff in, and turns a session token back into its caller, with everything kept
 * in one SQLite store. The sign-ins all end in OpenSession, which makes a random token, stores its
 * hash and returns the token itself; FindCaller hashes the token it is given and looks for that
 * hash. One mutex guards the store. OpenSession does not take it, so whoever calls it must hold it
 * already.
 */
#include "server/accounts.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "server/data_folder.h"
#include "server/secrets.h"

namespace backend {
namespace {

constexpr size_t kUidBytes = 14;
constexpr size_t kTokenBytes = 32;
constexpr size_t kShortestPassword = 8;
constexpr size_t kLongestEmail = 254;

// Run at each start, hence IF NOT EXISTS. A uid is unique among staff, so the join in FindCaller
// gives at most one row for a token.
constexpr char kSchema[] = R"(
  CREATE TABLE IF NOT EXISTS staff(email TEXT PRIMARY KEY, uid TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS identities(provider TEXT, subject TEXT, uid TEXT NOT NULL,
                                        PRIMARY KEY(provider, subject)) WITHOUT ROWID;
  CREATE TABLE IF NOT EXISTS tokens(hash TEXT PRIMARY KEY, uid TEXT NOT NULL) WITHOUT ROWID;)";

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  return lower;
}

// The count comes before front() and back(), which may not be called on empty text: with no '@' in
// it, the test stops there.
bool IsEmail(std::string_view text) {
  return text.size() <= kLongestEmail && std::ranges::count(text, '@') == 1 && text.front() != '@' &&
         text.back() != '@' && std::ranges::all_of(text, [](char c) { return c > ' ' && c <= '~'; });
}

}  // namespace

Accounts::Accounts(const std::filesystem::path& dataDir) : store(MakeDataFolder(dataDir) / kAccountsFile, kSchema) {}

Session Accounts::SignInAnonymously() {
  const std::scoped_lock lock(mutex);
  return OpenSession({.uid = RandomHex(kUidBytes)});
}

Session Accounts::SignInWithProvider(std::string_view provider, std::string_view subject) {
  const std::scoped_lock lock(mutex);
  // A known identity keeps its first uid: the insert is ignored and the new random uid dropped.
  // The select then reads whichever uid is stored, so both cases go the same way.
  store.Run("INSERT OR IGNORE INTO identities VALUES(?, ?, ?)", {provider, subject, RandomHex(kUidBytes)});
  Caller caller;
  store.Run("SELECT uid FROM identities WHERE provider = ? AND subject = ?", {provider, subject},
            [&](Sqlite::Row row) { caller.uid = row[0]; });
  return OpenSession(std::move(caller));
}

std::optional<Session> Accounts::SignInWithPassword(std::string_view email, std::string_view password) {
  Caller caller{.staffEmail = Lowercase(email)};
  std::string hash;
  {
    const std::scoped_lock lock(mutex);
    store.Run("SELECT uid, password_hash FROM staff WHERE email = ?", {caller.staffEmail}, [&](Sqlite::Row row) {
      caller.uid = row[0];
      hash = row[1];
    });
  }
  // The slow hash runs outside the lock, which every other request needs.
  if (!VerifyPassword(password, hash)) return std::nullopt;
  // Taken again for the insert in OpenSession; the first lock ended with its block.
  const std::scoped_lock lock(mutex);
  return OpenSession(std::move(caller));
}

std::optional<Caller> Accounts::FindCaller(std::string_view token) {
  const std::string hash = Sha256Hex(token);
  std::optional<Caller> caller;
  const std::scoped_lock lock(mutex);
  // A player has no staff row, and an inner join would lose their token. For an unknown token the
  // callback does not run, and the result stays empty.
  store.Run("SELECT tokens.uid, staff.email FROM tokens LEFT JOIN staff USING(uid) WHERE hash = ?", {hash},
            [&](Sqlite::Row row) { caller = Caller{std::string(row[0]), std::string(row[1])}; });
  return caller;
}

void Accounts::AddStaff(std::string_view email, std::string_view password) {
  if (!IsEmail(email)) throw std::runtime_error(fmt::format("'{}' is not an e-mail address", email));
  if (password.size() < kShortestPassword)
    throw std::runtime_error(fmt::format("the password needs at least {} characters", kShortestPassword));
  const std::string address = Lowercase(email);
  const std::string hash = HashPassword(password);

  const std::scoped_lock lock(mutex);
  bool added = false;
  // RETURNING gives a row only if one was inserted, so an address already taken leaves `added`
  // false.
  store.Run("INSERT OR IGNORE INTO staff VALUES(?, ?, ?) RETURNING uid", {address, RandomHex(kUidBytes), hash},
            [&](Sqlite::Row) { added = true; });
  if (!added) throw std::runtime_error(fmt::format("{} already has a staff account", address));
}

bool Accounts::HasStaff() {
  const std::scoped_lock lock(mutex);
  bool found = false;
  store.Run("SELECT 1 FROM staff LIMIT 1", {}, [&](Sqlite::Row) { found = true; });
  return found;
}

Session Accounts::OpenSession(Caller caller) {
  Session session{std::move(caller), RandomHex(kTokenBytes)};
  // The uid is read from the session, since `caller` has been moved from.
  store.Run("INSERT INTO tokens VALUES(?, ?)", {Sha256Hex(session.token), session.caller.uid});
  return session;
}

}  // namespace backend
