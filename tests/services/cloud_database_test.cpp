/*
 * Runs the game's cloud client against a real backend that the tests stop and start again to play
 * an outage. Read and Set wait for their result, while Mirror leaves its write to arrive on its
 * own, so later reads show whether it got there and in which order. A second CloudAuth,
 * CloudDatabase or RemoteConfig stands for another run or another device.
 */
#include "engine/os/time.h"
#include "engine/storage/files.h"
#include "services/cloud/database_watch.h"
#include "services/cloud/remote_config.h"
#include "tests/services/cloud_fixture.h"

namespace test {
namespace {

using namespace services;
namespace fs = std::filesystem;

class CloudClient : public CloudFixture {
 protected:
  DatabaseResult Read(const DatabaseRef& ref) {
    return Await<DatabaseResult>(std::bind_front(&DatabaseRef::Read, ref));
  }
  DatabaseResult Set(const DatabaseRef& ref, const Json& value) {
    return Await<DatabaseResult>([&](const Owner& owner, auto done) { ref.Set(value, owner, done); });
  }

  // The order of these members matters: `auth` signs in to give `user`, and `node` is built from
  // `user` and `database`.
  CloudAuth auth{folder / "session.json"};
  const CloudUser user = SignIn(auth, Credential::Anonymous()).user.value();
  CloudDatabase database;
  const DatabaseRef node = database.Root(user).Child("Users").Child(user.uid);
};

TEST_F(CloudClient, TheSignInIsKeptPrivatelyUntilSignOut) {
  // Exactly mode 0600: only the owner may read the file that keeps the session.
  EXPECT_EQ(fs::status(folder / "session.json").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(CloudAuth(folder / "session.json").CurrentUser(), user);

  // `refused` tells a backend that said no from one that could not be reached. Neither failure may
  // replace the user who is signed in.
  EXPECT_TRUE(SignIn(auth, Credential::Password("nobody@example.com", "guess")).refused);
  server.Stop();
  EXPECT_FALSE(SignIn(auth, Credential::Google("ada")).refused);
  EXPECT_EQ(auth.CurrentUser(), user);

  auth.SignOut();
  EXPECT_FALSE(CloudAuth(folder / "session.json").CurrentUser());
  EXPECT_FALSE(log.Contains(user.token));
}

TEST_F(CloudClient, WritesLandInOrderHoweverTheyAreMerged) {
  // The last even number, 700, lands in item/0 and the last odd one, 699, in item/1.
  for (int i = 1; i <= 700; ++i) node.Mirror({{"gem", i}, {"item/" + std::to_string(i % 2), i}});
  // A value written to the parent replaces both children, and the write to item/0 after it
  // replaces the string in turn. Only {1} is left, a list because its one key is 0.
  node.Mirror({{"item", "whole"}});
  node.Mirror({{"item/0", 1}});
  // The key is not valid. It must be dropped alone, without taking along the writes around it.
  node.Mirror({{"bad.key", 1}});
  node.Mirror({{"2026-12-26 10:00 티켓?%", true}});
  // A Set joins the same order as the mirrored writes: if it overtook them, gem would end up as
  // 700.
  node.Child("gem").Set(5, Owner::Engine(), {});
  node.Mirror({{"time/", "noon"}});

  const Json expected{{"gem", 5}, {"item", {1}}, {"time", "noon"}, {"2026-12-26 10:00 티켓?%", true}};
  EXPECT_EQ(Read(node).value, expected);
  EXPECT_EQ(Read(node.Child("2026-12-26 10:00 티켓?%")).value, true);
}

TEST_F(CloudClient, AnOutageFailsWhoeverWaitsButLosesNoMirrorWrite) {
  server.Stop();
  std::vector<DatabaseStatus> reports;
  node.Mirror({{"gem", 1}}, Owner::Engine(), [&](const DatabaseResult& result) { reports.push_back(result.status); });
  const double start = Time::RealNow();
  EXPECT_EQ(Set(node.Child("ticket"), 9).status, DatabaseStatus::Unreachable);
  // The wait is measured on the game's clock and must last one timeout, with no further tries
  // added to it.
  EXPECT_NEAR(Time::RealNow() - start, ServiceConfig::Current().timeoutSeconds, 0.1);
  node.Mirror({{"gem", 2}});
  Wait(60);

  server.Start();
  WaitUntil("the writes to arrive", [&] { return database.IsIdle(); }, 5);
  EXPECT_EQ(Read(node).value, (Json{{"gem", 2}}));
  // The callback runs once, with the failure. It is not called again when the writes arrive later.
  EXPECT_THAT(reports, testing::ElementsAre(DatabaseStatus::Unreachable));
}

TEST_F(CloudClient, WritesStillWaitingGetALastChanceAtQuit) {
  server.Stop();
  node.Mirror({{"gem", 1}});
  Wait(5);
  server.Start();
  // The order shows here as well: if gem = 1 arrived after this write, it would replace the node
  // and `spare` with it.
  node.Mirror({{"gem/spare", 2}});
  engine->Quit();
  StepFrames();
  EXPECT_TRUE(database.IsIdle());

  Restart();
  ServiceConfig::Current().UseServer(server.Url());
  // A new database has nothing of its own waiting, so the value has to come from the backend.
  CloudDatabase reopened;
  EXPECT_EQ(Read(reopened.Root(user).Child(node.Path()).Child("gem/spare")).value, 2);
}

TEST_F(CloudClient, RefusalsAreToldApartAndNotRetried) {
  // The user is signed in but may not write here, which is Refused; the forged token below is
  // NotSignedIn.
  EXPECT_EQ(Set(database.Root(user).Child("Version/MailID"), 3).status, DatabaseStatus::Refused);
  EXPECT_EQ(Read(database.Root({user.uid, "forged"}).Child(node.Path())).status, DatabaseStatus::NotSignedIn);
  // Hardly any game time has passed, so no pause before another try can have taken place.
  EXPECT_LT(Time::RealNow(), 1);
}

TEST_F(CloudClient, RacingTransactionsAllCountAndOneMayDecline) {
  std::array<CloudDatabase, 4> consoles;
  std::vector<int> committed;
  for (CloudDatabase& console : consoles) {
    console.Root(user)
        .Child(node.Path())
        .Child("count")
        .Transact([](const Json& count) { return IntOf(count).value_or(0) + 1; }, Owner::Engine(),
                  [&](const DatabaseResult& result) { committed.push_back(IntOf(result.value).value_or(-1)); });
  }
  WaitUntil("every transaction", [&] { return committed.size() == consoles.size(); });
  EXPECT_THAT(committed, testing::UnorderedElementsAre(1, 2, 3, 4));

  const auto declined = Await<DatabaseResult>([&](const Owner& owner, auto done) {
    node.Child("count").Transact([](const Json&) { return std::nullopt; }, owner, done);
  });
  // Returning no value declines the change, and the result still reports the current count.
  EXPECT_EQ(declined.status, DatabaseStatus::Aborted);
  EXPECT_EQ(declined.value, 4);
}

TEST_F(CloudClient, AWatchReconnectsAndReportsWhatItMissed) {
  std::vector<Json> seen;
  const auto watch = node.Child("deviceID").Watch([&](const Json& value) { seen.push_back(value); });
  // A stream is not waited for by the clock, so its news takes an unknown number of frames.
  const auto waitFor = [&](const Json& value) {
    // Each Read is a round trip to the backend, which gives the stream real time to deliver.
    WaitUntil("the report", [&] { return Read(node) && !seen.empty() && seen.back() == value; }, 600);
  };
  waitFor(nullptr);
  Set(node.Child("deviceID"), "a");
  waitFor("a");

  server.Stop();
  // Written while the backend is down, so the watch can learn of it only after it has connected
  // again.
  node.Mirror({{"deviceID", "b"}});
  Wait(20);
  server.Start();
  waitFor("b");
  // The reconnect must not report "a" a second time.
  EXPECT_EQ(seen, (std::vector<Json>{nullptr, "a", "b"}));
}

TEST_F(CloudClient, RemoteValuesCountOnceActivatedAndOutliveTheRun) {
  WriteFileAtomically(folder / "server/remote-config.json", R"({"AOS": "2.1"})");
  const RemoteConfig::Values defaults{{"AOS", "1.0.0"}, {"iOS", "1.0.0"}};
  RemoteConfig config(folder / "cache.json", defaults);
  EXPECT_TRUE(Await<bool>(std::bind_front(&RemoteConfig::Fetch, &config)));
  // A fetched value stays out of sight until Activate.
  EXPECT_EQ(config.Get("AOS"), "1.0.0");
  config.Activate();

  server.Stop();
  RemoteConfig nextRun(folder / "cache.json", defaults);
  EXPECT_FALSE(Await<bool>(std::bind_front(&RemoteConfig::Fetch, &nextRun)));
  // The fetch has failed, so what gets activated is what the earlier run left in the cache file.
  nextRun.Activate();
  EXPECT_EQ(nextRun.Get("AOS"), "2.1");
  EXPECT_EQ(nextRun.Get("iOS"), "1.0.0");
}

TEST(StoredCounts, AWholeNumberReadsAlikeInEachFormAndAnyOtherValueIsToldApart) {
  using Kind = StoredCount::Kind;
  // The last column counts only for Whole. 2147483647 is the largest 32-bit int and still whole,
  // while 3000000000 is out of range in each of its forms. The last row is 2^64 - 1, which would
  // turn into -1 if it were simply narrowed.
  const std::tuple<Json, Kind, int> cases[] = {
      {100, Kind::Whole, 100},
      {100.0, Kind::Whole, 100},
      {"100", Kind::Whole, 100},
      {-10, Kind::Whole, -10},
      {2147483647, Kind::Whole, 2147483647},
      {nullptr, Kind::Missing, 0},
      {"lots", Kind::NotACount, 0},
      {100.5, Kind::NotACount, 0},
      {"", Kind::NotACount, 0},
      {true, Kind::NotACount, 0},
      {Json::object(), Kind::NotACount, 0},
      {"nan", Kind::NotACount, 0},
      {3000000000, Kind::OutOfRange, 0},
      {-3000000000, Kind::OutOfRange, 0},
      {3e9, Kind::OutOfRange, 0},
      {"3000000000", Kind::OutOfRange, 0},
      {18446744073709551615u, Kind::OutOfRange, 0},
  };
  for (const auto& [value, kind, count] : cases) {
    const StoredCount read = CountOf(value);
    EXPECT_EQ(read.kind, kind) << value;
    if (kind == Kind::Whole) EXPECT_EQ(read.value, count) << value;
  }
}

TEST(DatabaseKeys, EscapingGivesOneDistinctKey) {
  for (const char* text : {"a.b", "a/b", "[$#]", "a\nb"}) {
    EXPECT_FALSE(IsValidKey(text)) << text;
    EXPECT_TRUE(IsValidKey(EscapeKey(text))) << text;
    // Escaping twice must differ from escaping once, so the escape character is itself escaped.
    // Otherwise "a.b" and a text that already looks like its escaped form would share one key.
    EXPECT_NE(EscapeKey(EscapeKey(text)), EscapeKey(text));
  }
}

}  // namespace
}  // namespace test
