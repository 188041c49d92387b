// The operator console against a real backend, reached through a stand-in that can make its requests fail, be refused
// or lose their answers. The test looks at the database directly, as staff.
#pragma once

#include "engine/os/date_time.h"
#include "engine/scene/scene.h"
#include "engine/storage/files.h"
#include "engine/ui/input_field.h"
#include "services/cloud/database_ref.h"
#include "tests/server/visitor.h"
#include "tests/support/game/console_driver.h"
#include "tests/support/game/fault_proxy.h"
#include "tests/support/game/game_test.h"

namespace test {

class ConsoleTest : public GameTest {
 protected:
  using Fault = FaultProxy::Fault;
  using Json = nlohmann::json;

  static constexpr const char* kStaff = "a.lee@example.com";
  static constexpr const char* kPassword = "lantern tide";

  ConsoleTest() {
    game.options.scene = SceneKind::Console;
    game.options.serverUrl = proxy.Url();
    for (const char* email : {kStaff, "cs1@example.com"}) game.Backend().AddStaff(email, kPassword);
    staff = test::SignIn(game.Backend().Url(), "password", {{"email", kStaff}, {"password", kPassword}});
    game.Start();
  }
  ~ConsoleTest() override { game.Kill(); }

  static void SignIn(const std::string& email = kStaff) { SignInToConsole(email, kPassword); }

  // As staff do when they close the console and open it again.
  void Reopen() {
    game.Quit();
    game.Start();
    SignIn();
  }

  Json Stored(const std::string& path) {
    Wait(0.2f);
    return staff.Read(path);
  }
  void Store(const std::string& path, const Json& value) { ASSERT_EQ(staff.Write(path, value), 200) << path; }

  // The first `times` database writes whose address holds `part` meet `fault`, or all of them for 0; with
  // `thenUnreachable`, once one has, every database request fails. The rest pass.
  void FaultWrites(const std::string& part, Fault fault, bool thenUnreachable = false, int times = 1) {
    proxy.SetPolicy([=, met = 0](const FaultProxy::Request& request) mutable {
      if (!request.target.starts_with("/db/")) return Fault::None;
      if (met > 0 && thenUnreachable) return Fault::Fail;
      if (!request.IsDatabaseWrite() || request.target.find(part) == std::string::npos) return Fault::None;
      if (times > 0 && met == times) return Fault::None;
      ++met;
      return fault;
    });
  }
  void PassEverything() { proxy.SetPolicy({}); }

  // Empties a field and types `text` into it.
  static void Refill(std::string_view field, std::string_view text) {
    Scene::Root().Find(field)->Get<InputField>()->SetText("");
    if (!text.empty()) Fill(field, text);
  }
  std::filesystem::path JournalFile() const { return game.DataFolder() / "console_journal.json"; }
  // Puts a folder where the journal is, as a stand-in for a journal that cannot be read or written (which file
  // modes do not give a test that runs as root); with `isMended`, the journal can be kept again.
  void BlockJournal(bool isMended = false) {
    std::filesystem::remove_all(JournalFile());
    if (isMended) return;
    std::filesystem::create_directories(JournalFile());
    ASSERT_TRUE(WriteFileAtomically(JournalFile() / "in the way", "x"));
  }

  // With QUORINEL_SHOTS naming a folder, leaves a picture of the console there.
  static void Shoot(const std::string& name) {
    if (const char* folder = std::getenv("QUORINEL_SHOTS")) Screenshot(std::filesystem::path(folder) / (name + ".png"));
  }

  FaultProxy proxy{game.Backend().Url()};
  Visitor staff;
};

}  // namespace test
