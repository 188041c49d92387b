#include <fmt/core.h>

#include <thread>

#include "tests/server/server_fixture.h"

namespace test {
namespace {

using nlohmann::json;
using BackendDatabase = ServerFixture;

TEST_F(BackendDatabase, AccessRulesHoldForEveryCallerPathAndVerb) {
  const Visitor player = NewPlayer(), other = NewPlayer();
  const Visitor staff = SignInAsNewStaff(server, "mina@example.com");
  const Visitor support = SignInAsNewStaff(server, "Metrics@example.com");
  const Visitor forger{server.Url(), player.uid, player.uid};

  struct Rule {
    std::string path, player, staff, support;
  };
  const Rule rules[] = {
      {player.Node(), "rw", "rw", "rw"},
      {player.Node() + "/userData/gem", "rw", "rw", "rw"},
      {player.Node() + "x", "", "rw", "rw"},
      {other.Node() + "/mail/mailBox/a", "", "rw", "rw"},
      {player.Node() + "/userData/countWrites/device-1", "rw", "rw", "rw"},
      {player.Node() + "/userData/countWrites/console-1", "r", "rw", "rw"},
      {player.Node() + "/userData/countWrites/console-1/x", "r", "rw", "rw"},
      {"Users", "", "r", "r"},
      {"MailBox", "r", "rw", "r"},
      {"MailBox/mail0", "r", "rw", "r"},
      {"Version/MailID", "r", "rw", "r"},
      {"Version", "", "", ""},
      {"Log/mina/mail0", "", "rw", "rw"},
      {"MailBoxes", "", "", ""},
      {"", "", "", ""},
  };
  for (const Rule& rule : rules) {
    for (const std::string verb : {"GET", "PUT", "PATCH", "DELETE"}) {
      const auto status = [&](const Visitor& caller) {
        return caller.Send(verb, "/db/" + rule.path + ".json", verb.starts_with('P') ? "{}" : "").status;
      };
      const auto expected = [&](const std::string& rights) {
        return rights.find(verb == "GET" ? 'r' : 'w') != std::string::npos ? 200 : 403;
      };
      SCOPED_TRACE(verb + " " + rule.path);
      EXPECT_EQ(status(stranger), 401);
      EXPECT_EQ(status(forger), 401);
      EXPECT_EQ(status(player), expected(rule.player));
      EXPECT_EQ(status(staff), expected(rule.staff));
      EXPECT_EQ(status(support), expected(rule.support));
    }
  }
}

// The console tells by its mark in a player's record whether its change landed; a player could raise it to make the
// console take a change as made that never was. Removing the player's node, as a reset does, takes the marks along.
TEST_F(BackendDatabase, APlayerCannotSetTheConsolesMarkFromAnyLevel) {
  const Visitor player = NewPlayer();
  const Visitor staff = SignInAsNewStaff(server, "mina@example.com");
  const std::string node = player.Node();
  const json record{{"gem", 101}, {"countWrites", {{"console-1", 3}, {"device-1", 7}}}};
  ASSERT_EQ(staff.Write(node + "/userData", record), 200);

  const json raised = 2147483647;
  const std::tuple<const char*, std::string, json> refused[] = {
      {"PUT", "/userData/countWrites/console-1", raised},
      {"PUT", "/userData/countWrites/console-9", raised},
      {"PUT", "/userData/countWrites", {{"console-1", raised}}},
      {"PUT", "/userData", {{"gem", 101}, {"countWrites", {{"console-1", raised}}}}},
      {"PUT", "", {{"userData", {{"countWrites", {{"console-1", raised}}}}}}},
      {"PATCH", "", {{"userData/countWrites/console-1", raised}}},
      {"PATCH", "", {{"userData", {{"countWrites", {{"console-1", raised}}}}}}},
      {"PATCH", "/userData", {{"gem", 70}, {"countWrites/console-1", raised}}},
      {"PATCH", "/userData/countWrites", {{"console-1", nullptr}}},
      {"DELETE", "/userData/countWrites/console-1", nullptr},
  };
  for (const auto& [verb, path, value] : refused) {
    SCOPED_TRACE(fmt::format("{} {} {}", verb, path, value.dump()));
    const std::string body = value.is_null() ? "" : value.dump();
    EXPECT_EQ(player.Send(verb, "/db/" + node + path + ".json", body).status, 403);
    EXPECT_EQ(player.Read(node + "/userData"), record);
  }

  // What the game writes: its own mark and counts together, the whole record as an update, and its other keys.
  const json own{{"gem", 70}, {"countWrites/device-1", 8}};
  EXPECT_EQ(player.Send("PATCH", "/db/" + node + "/userData.json", own.dump()).status, 200);
  EXPECT_EQ(player.Send("PATCH", "/db/" + node + ".json", R"({"deviceID": "d", "mail/mailId": "3"})").status, 200);
  EXPECT_EQ(player.Read(node + "/userData/countWrites"), (json{{"console-1", 3}, {"device-1", 8}}));
  EXPECT_EQ(player.Send("DELETE", "/db/" + node + ".json").status, 200);
  EXPECT_TRUE(player.Read(node).is_null());
}

TEST_F(BackendDatabase, AnotherPlayersNodeCannotBeReachedSideways) {
  const Visitor player = NewPlayer(), other = NewPlayer();
  other.Write(other.Node() + "/gem", 7);

  const json own{{player.Node() + "/gem", 1}};
  const json mixed{{player.Node() + "/gem", 1}, {other.Node() + "/gem", 0}};
  EXPECT_EQ(player.Send("PATCH", "/db/.json", mixed.dump()).status, 403);
  EXPECT_EQ(player.Read(player.Node()), nullptr);
  EXPECT_EQ(player.Send("PATCH", "/db/.json", own.dump(), {{"If-Match", "\"stale\""}}).status, 403);
  EXPECT_EQ(player.Send("GET", "/db/" + other.Node() + ".json", "", {{"Accept", "text/event-stream"}}).status, 403);
  EXPECT_EQ(player.Send("GET", "/db/" + player.Node() + "/../" + other.uid + ".json").status, 400);
  EXPECT_EQ(player.Send("PATCH", "/db/.json", own.dump()).status, 200);
  EXPECT_EQ(other.Read(other.Node() + "/gem"), 7);
}

TEST_F(BackendDatabase, SetsReplaceAndUpdatesTouchOnlyTheirPaths) {
  const Visitor player = NewPlayer();
  const std::string address = "/db/" + player.Node() + ".json";
  EXPECT_EQ(player.Read("Version/MailID"), 0);

  const std::tuple<const char*, const char*, const char*> steps[] = {
      {"PUT", R"({"item": [1, 2], "items": 5, "none": null, "empty": {}})", R"({"item": [1, 2], "items": 5})"},
      {"PATCH", R"({"item/1": 9, "time/": "티켓"})", R"({"item": [1, 9], "items": 5, "time": "티켓"})"},
      {"PATCH", R"({"item/0": null, "time/a": true})", R"({"item": {"1": 9}, "items": 5, "time": {"a": true}})"},
      {"PATCH", R"({"item": 0.5, "items/below": null, "time": null})", R"({"item": 0.5, "items": 5})"},
      {"PUT", R"({"gem": 1})", R"({"gem": 1})"},
      {"DELETE", "", "null"},
  };
  for (auto [verb, body, result] : steps) {
    EXPECT_EQ(player.Send(verb, address, body).status, 200) << body;
    EXPECT_EQ(player.Read(player.Node()), json::parse(result)) << body;
  }
}

TEST_F(BackendDatabase, BadRequestsAreRefusedAndChangeNothing) {
  const Visitor player = NewPlayer();
  player.Write(player.Node() + "/gem", 3);

  const std::tuple<const char*, std::string, std::string, int> requests[] = {
      {"PUT", ".json", "{\"gem\": ", 400},
      {"PUT", ".json", "", 400},
      {"PUT", "", "1", 400},
      {"PUT", ".json", R"({"gem": 9, "a.b": 1})", 400},
      {"PUT", ".json", R"({"a/b": 1})", 400},
      {"PUT", ".json", R"({"": 1})", 400},
      {"PUT", "//a.json", "1", 400},
      {"PUT", "/a%00b.json", "1", 400},
      {"PUT", "/a%FFb.json", "1", 400},
      {"PUT", "/" + std::string(7000, 'k') + ".json", "1", 400},
      {"PUT", ".json", std::string(200'000, '[') + std::string(200'000, ']'), 400},
      {"PUT", ".json", '"' + std::string(2 << 20, 'x') + '"', 413},
      {"PATCH", ".json", "[1]", 400},
      {"PATCH", ".json", R"({"/": 1})", 400},
      {"PATCH", ".json", R"({"gem": 9, "x$": 1})", 400},
      {"PATCH", ".json", R"({"gem": 9, "gem-": 1, "gem/a": 1})", 400},
      // Under the cap of one write each, but not together.
      {"PATCH", ".json", json{{"a", std::vector(30'000, 1)}, {"b", std::vector(30'000, 1)}}.dump(), 413},
  };
  for (const auto& [verb, suffix, body, status] : requests) {
    SCOPED_TRACE(suffix.substr(0, 20) + " " + body.substr(0, 40));
    EXPECT_EQ(player.Send(verb, "/db/" + player.Node() + suffix, body).status, status);
    EXPECT_EQ(player.Read(player.Node()), (json{{"gem", 3}}));
  }
}

// Every verb, on the node itself and from above it: a write whose value has moved on is refused and changes nothing,
// and the refusal carries what is there now.
TEST_F(BackendDatabase, AConditionalWriteHappensOnlyWhileTheNodeHoldsTheValueItNames) {
  const Visitor player = NewPlayer();
  const std::string address = "/db/" + player.Node() + "/count.json";
  const std::string above = "/db/" + player.Node() + ".json";
  const std::tuple<const char*, std::string, std::string> writes[] = {
      {"PUT", address, "7"},   {"PATCH", above, R"({"count": 7})"}, {"PATCH", address, R"({"more": 7})"},
      {"DELETE", address, ""}, {"PUT", above, R"({"count": 7})"},
  };
  for (const auto& [verb, target, body] : writes) {
    SCOPED_TRACE(fmt::format("{} {}", verb, target));
    ASSERT_EQ(player.Send("PUT", address, "1").status, 200);
    const std::string first = player.Send("GET", target).get_header_value("ETag");
    ASSERT_EQ(player.Send("PUT", address, "2").status, 200);
    const httplib::Response current = player.Send("GET", target);

    const httplib::Response stale = player.Send(verb, target, body, {{"If-Match", first}});
    EXPECT_EQ(stale.status, 412);
    EXPECT_EQ(stale.body, current.body);
    EXPECT_EQ(stale.get_header_value("ETag"), current.get_header_value("ETag"));
    EXPECT_EQ(player.Read(player.Node()), (json{{"count", 2}}));

    EXPECT_EQ(player.Send(verb, target, body, {{"If-Match", current.get_header_value("ETag")}}).status, 200);
    EXPECT_NE(player.Read(player.Node()), (json{{"count", 2}}));
  }
}

TEST_F(BackendDatabase, RacingConditionalWritesLoseNoIncrement) {
  const Visitor player = NewPlayer();
  const std::string address = "/db/" + player.Node() + "/count.json";
  player.Send("PUT", address, "0");

  const auto addTen = [&] {
    for (int added = 0; added < 10;) {
      const httplib::Response seen = player.Send("GET", address);
      const std::string next = std::to_string(std::stoi(seen.body) + 1);
      const int status = player.Send("PUT", address, next, {{"If-Match", seen.get_header_value("ETag")}}).status;
      ASSERT_TRUE(status == 200 || status == 412) << status;
      added += status == 200;
    }
  };
  {
    std::jthread a(addTen), b(addTen), c(addTen), d(addTen);
  }
  EXPECT_EQ(player.Send("GET", address).body, "40");
}

TEST_F(BackendDatabase, AStreamReportsChangesFromAboveAndBelowButNotBeside) {
  const Visitor player = NewPlayer();
  std::string received;
  httplib::Client(server.Url())
      .Get("/db/" + player.Node() + "/a.json",
           {{"Authorization", "Bearer " + player.token}, {"Accept", "text/event-stream"}},
           [&](const char* bytes, size_t size) {
             if (received.empty()) {
               player.Write(player.Node() + "/a/b", 1);
               player.Write(player.Node() + "/ab", 2);
               player.Write(player.Node(), {{"a", {{"b", 1}}}});
               player.Write(player.Node(), {{"a", "last"}});
             }
             return !received.append(bytes, size).ends_with("\"last\"}\n\n");
           });

  std::string expected;
  for (const char* value : {"null", R"({"b":1})", R"("last")"})
    expected += fmt::format("event: put\ndata: {{\"path\":\"/\",\"data\":{}}}\n\n", value);
  EXPECT_EQ(received, expected);
}

}  // namespace
}  // namespace test
