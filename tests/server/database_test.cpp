/*
 * Tests the server's JSON database on two levels. The BackendDatabase tests send HTTP requests as
 * players, staff and strangers, and check rights, refusals, conditional writes and streams. The
 * BackendTree tests work directly on a JsonTree over a temporary SQLite file, where watches and
 * record caps can be followed write by write. Many tests pair a refusal with a read, since a
 * refused write has to leave everything as it was.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <random>
#include <thread>

#include "server/json_tree.h"
#include "server/refusal.h"
#include "tests/server/server_fixture.h"

namespace test {
namespace {

using nlohmann::json;
using BackendDatabase = ServerFixture;

TEST_F(BackendDatabase, AccessRulesHoldForEveryCallerPathAndVerb) {
  const Visitor player = NewPlayer(), other = NewPlayer();
  const Visitor staff = SignInAsNewStaff(server, "mina@example.com");
  const Visitor support = SignInAsNewStaff(server, "Metrics@example.com");
  // Puts the player's uid where the token belongs, so it must fail as unknown with 401, not as
  // forbidden with 403.
  const Visitor forger{server.Url(), player.uid, player.uid};

  // One path and the rights of each caller on it: r allows GET, w allows PUT, PATCH and DELETE,
  // and an empty string neither.
  struct Rule {
    std::string path, player, staff, support;
  };
  // Some rows are near misses. The player's node with an x added and MailBoxes begin with a
  // permitted path as text but are other nodes, so rights must be compared by whole path segments.
  // The marks under countWrites differ by name: a player may write device-1 but only read
  // console-1 and what lies below it.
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
  // Written by staff, as the player is refused a record that holds a console mark.
  ASSERT_EQ(staff.Write(node + "/userData", record), 200);

  const json raised = 2147483647;
  // Each row tries to reach a mark by another route: its own path, a mark that does not exist yet,
  // a larger value put over it from one, two or three levels up, an update with the path in its
  // key, and a removal. Checking the request path alone would miss those that carry the mark in
  // the body.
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
    // The whole record is compared: in the row with gem 70 beside the mark, the gems must stay at
    // 101 too.
    EXPECT_EQ(player.Read(node + "/userData"), record);
  }

  // What the game writes: its own mark and counts together, the whole record as an update, and its other keys.
  const json own{{"gem", 70}, {"countWrites/device-1", 8}};
  EXPECT_EQ(player.Send("PATCH", "/db/" + node + "/userData.json", own.dump()).status, 200);
  EXPECT_EQ(player.Send("PATCH", "/db/" + node + ".json", R"({"deviceID": "d", "mail/mailId": "3"})").status, 200);
  EXPECT_EQ(player.Read(node + "/userData/countWrites"), (json{{"console-1", 3}, {"device-1", 8}}));
  // Counts with what goes with them, from the node: a mail's receipt with its reward.
  const json withReceipt{{"userData/gem", 80}, {"userData/countWrites/device-1", 9}, {"mail/getMail/m1", "t"}};
  EXPECT_EQ(player.Send("PATCH", "/db/" + node + ".json", withReceipt.dump()).status, 200);
  EXPECT_EQ(player.Read(node + "/userData/countWrites"), (json{{"console-1", 3}, {"device-1", 9}}));
  EXPECT_EQ(player.Send("DELETE", "/db/" + node + ".json").status, 200);
  EXPECT_TRUE(player.Read(node).is_null());
}

TEST_F(BackendDatabase, AnotherPlayersNodeCannotBeReachedSideways) {
  const Visitor player = NewPlayer(), other = NewPlayer();
  other.Write(other.Node() + "/gem", 7);

  const json own{{player.Node() + "/gem", 1}};
  const json mixed{{player.Node() + "/gem", 1}, {other.Node() + "/gem", 0}};
  EXPECT_EQ(player.Send("PATCH", "/db/.json", mixed.dump()).status, 403);
  // The allowed half of the mixed update has not been applied either: an update is taken whole or
  // not at all.
  EXPECT_EQ(player.Read(player.Node()), nullptr);
  // A failed condition is answered with the current value, and here that would be the root's,
  // which a player may not read. So a condition on the root is forbidden, though the same update
  // passes without one below.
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

  // Each row is a verb, its body and the whole node afterwards, and starts from the result of the
  // row before. Nulls and empty objects are not stored. The array [1, 9] without its entry 0 comes
  // back as an object with the key 1, a value placed below a text replaces the text, and a null
  // below the number 5 leaves the 5 alone. The keys item and items make sure that a shared
  // beginning is not taken for a parent.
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

  // Each row is a verb, what follows the player's node in the address, a body and the expected
  // status. In the last row but one, the key gem- sorts between gem and gem/a, so looking only at
  // neighbouring sorted keys would miss that gem and gem/a overlap. The 200,000 nested brackets
  // must be refused without running out of stack, and the text of 2 << 20 = 2,097,152 characters
  // is answered as too large, 413.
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
  // Each write changes {"count": 2} when it is accepted: PATCH with more on the count itself, for
  // one, turns it into {"count": {"more": 7}}. The target decides whose ETag is needed, the
  // count's or that of the node above it.
  const std::tuple<const char*, std::string, std::string> writes[] = {
      {"PUT", address, "7"},   {"PATCH", above, R"({"count": 7})"}, {"PATCH", address, R"({"more": 7})"},
      {"DELETE", address, ""}, {"PUT", above, R"({"count": 7})"},
  };
  for (const auto& [verb, target, body] : writes) {
    SCOPED_TRACE(fmt::format("{} {}", verb, target));
    ASSERT_EQ(player.Send("PUT", address, "1").status, 200);
    // Taken while the count is 1, so it names an old value once the 2 is written.
    const std::string first = player.Send("GET", target).get_header_value("ETag");
    ASSERT_EQ(player.Send("PUT", address, "2").status, 200);
    const httplib::Response current = player.Send("GET", target);

    const httplib::Response stale = player.Send(verb, target, body, {{"If-Match", first}});
    EXPECT_EQ(stale.status, 412);
    // The refusal has the body and the tag of a fresh read, so a client can try again without
    // reading first.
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
    // Nothing is counted in the loop header: a 412 means that another thread was first, and the
    // round is repeated with a new value and tag until ten writes have been taken.
    for (int added = 0; added < 10;) {
      const httplib::Response seen = player.Send("GET", address);
      const std::string next = std::to_string(std::stoi(seen.body) + 1);
      const int status = player.Send("PUT", address, next, {{"If-Match", seen.get_header_value("ETag")}}).status;
      ASSERT_TRUE(status == 200 || status == 412) << status;
      added += status == 200;
    }
  };
  {
    // Leaving the block joins the threads, so the last read comes after all 4 * 10 = 40
    // increments.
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
             // The writes wait for the first bytes, when the stream is surely open. The first
             // changes a from below. The second goes to ab, a neighbour with the same beginning.
             // The third writes the parent but leaves a as it was. The fourth replaces a from
             // above. Only the first and the last give an event, which with the opening null makes
             // three.
             if (received.empty()) {
               player.Write(player.Node() + "/a/b", 1);
               player.Write(player.Node() + "/ab", 2);
               player.Write(player.Node(), {{"a", {{"b", 1}}}});
               player.Write(player.Node(), {{"a", "last"}});
             }
             // Returning false ends the request. The whole text so far is examined, because an
             // event may arrive in pieces.
             return !received.append(bytes, size).ends_with("\"last\"}\n\n");
           });

  std::string expected;
  for (const char* value : {"null", R"({"b":1})", R"("last")"})
    expected += fmt::format("event: put\ndata: {{\"path\":\"/\",\"data\":{}}}\n\n", value);
  EXPECT_EQ(received, expected);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// Watches above, at and below the nodes written, given random writes: each watch's value, worked out from what changed,
// is what a read gives.
TEST(BackendTree, AWatchFollowsEveryWriteAsAReadWouldSeeIt) {
  const TempDir folder;
  backend::JsonTree tree(folder / "database.sqlite");
  const char* const watched[] = {"", "Users/p", "Users/p/a", "Users/p/a/0", "Users/p/b/c"};
  std::vector<std::unique_ptr<backend::JsonTree::Watch>> watches;
  std::vector<std::string> seen;
  for (const char* path : watched) {
    watches.push_back(std::make_unique<backend::JsonTree::Watch>(tree, backend::NodePath(path)));
    // A new watch gives the present value at once; the word none is no JSON text, so it would
    // match no read below.
    seen.push_back(watches.back()->Next(std::chrono::milliseconds(0)).value_or("none"));
  }
  // Writes go to watched nodes, their parents and their children, and the values switch the same
  // node between nothing, plain values, arrays and objects, which is where a value worked out from
  // changes could drift from the stored one.
  const char* const paths[] = {"Users/p", "Users/p/a", "Users/p/a/0", "Users/p/a/1", "Users/p/b", "Users/p/b/c/d"};
  const json values[] = {
      nullptr, 1, "x", json::array({1, 2}), json{{"c", {{"d", true}}}}, json{{"0", 5}, {"1", 6}}, json::object()};
  std::mt19937 random(7);
  for (int step = 0; step < 300; ++step) {
    std::vector<backend::Replacement> write;
    write.emplace_back(backend::NodePath(paths[random() % std::size(paths)]), values[random() % std::size(values)]);
    tree.Write(std::move(write));
    for (size_t i = 0; i < watches.size(); ++i) {
      // None when the write left the node as it was.
      if (std::optional<std::string> next = watches[i]->Next(std::chrono::milliseconds(0))) seen[i] = *next;
      EXPECT_EQ(seen[i], tree.Read(backend::NodePath(watched[i]))) << "step " << step << ", watch " << watched[i];
    }
  }
}

// A reader that does not keep up is ended rather than waited for or buffered without end, and starts again afresh.
TEST(BackendTree, AWatchThatFallsFarBehindIsEnded) {
  const TempDir folder;
  backend::JsonTree tree(folder / "database.sqlite");
  const backend::NodePath gem("Users/p/gem");
  backend::JsonTree::Watch slow(tree, gem);
  EXPECT_EQ(slow.Next(std::chrono::milliseconds(0)), "null");
  for (int value = 1; value <= 100; ++value) tree.Write({backend::Replacement(gem, value)});
  EXPECT_EQ(slow.Next(std::chrono::milliseconds(0)), std::nullopt);
  // Next also gives nothing when there is no news; Ended is what tells the two apart.
  EXPECT_TRUE(slow.Ended());
  backend::JsonTree::Watch again(tree, gem);
  EXPECT_EQ(again.Next(std::chrono::milliseconds(0)), "100");
  EXPECT_FALSE(again.Ended());
}

TEST(BackendTree, APlayersRecordHoldsAtMostItsCapOfValues) {
  const TempDir folder;
  backend::JsonTree tree(folder / "database.sqlite", {.values = 100});
  const backend::NodePath record("Users/p"), other("Users/q");
  tree.Write({backend::Replacement(record.Child("a"), std::vector(60, 1))});
  tree.Write({backend::Replacement(record.Child("b"), std::vector(40, 1))});
  // 60 + 40 values fill the cap exactly, so a single one more is refused. The exception is caught
  // by hand to look at its status and text.
  try {
    tree.Write({backend::Replacement(record.Child("c"), 1)});
    ADD_FAILURE() << "a value past the cap was taken";
  } catch (const backend::Refusal& refusal) {
    EXPECT_EQ(refusal.status, 413);
    EXPECT_THAT(refusal.what(), testing::HasSubstr("at most 100 values"));
  }
  EXPECT_EQ(tree.Read(record.Child("c")), "null");
  // What replaces as much as it adds, or less, is taken; and other records have caps of their own.
  tree.Write({backend::Replacement(record.Child("b"), std::vector(40, 2))});
  // Removal and addition count as one write: 100 - 60 + 1 = 41 values.
  tree.Write({backend::Replacement(record.Child("a"), nullptr), backend::Replacement(record.Child("c"), 3)});
  tree.Write({backend::Replacement(other, std::vector(100, 1))});
  EXPECT_EQ(tree.Read(record), json({{"b", std::vector(40, 2)}, {"c", 3}}).dump());

  // The count survives a restart, and is taken afresh after a write above every record.
  backend::JsonTree reopened(folder / "database.sqlite", {.values = 100});
  EXPECT_THROW(reopened.Write({backend::Replacement(other.Child("x"), 1)}), backend::Refusal);
  // Replaces all records at once: q now has 99 values, so the next one fits as the hundredth and
  // the one after it is refused.
  reopened.Write({backend::Replacement(backend::NodePath("Users"), {{"q", std::vector(99, 1)}})});
  reopened.Write({backend::Replacement(other.Child("x"), 1)});
  EXPECT_THROW(reopened.Write({backend::Replacement(other.Child("y"), 1)}), backend::Refusal);
}

// A cap that is lowered below what a record holds keeps it from growing, in values or in bytes, but lets it shrink.
TEST(BackendTree, ARecordOverALoweredCapMayShrinkButNotGrow) {
  const TempDir folder;
  const backend::NodePath record("Users/p");
  // One round caps the number of values and the other the bytes; the record of 31 values and over
  // 3000 bytes exceeds both.
  for (const backend::RecordCaps caps : {backend::RecordCaps{.values = 10}, backend::RecordCaps{.bytes = 1000}}) {
    SCOPED_TRACE(caps.values);
    backend::JsonTree(folder / "database.sqlite")
        .Write({backend::Replacement(record, {{"a", std::vector(30, 1)}, {"text", std::string(3000, 'x')}})});
    backend::JsonTree tree(folder / "database.sqlite", caps);
    EXPECT_THROW(tree.Write({backend::Replacement(record.Child("b"), 1)}), backend::Refusal);
    if (caps.bytes == 1000) {
      EXPECT_THROW(tree.Write({backend::Replacement(record.Child("text"), std::string(3001, 'x'))}), backend::Refusal);
    }
    // 30 values are still far above the cap of 10; what counts is that the record gets smaller.
    EXPECT_NO_THROW(tree.Write({backend::Replacement(record.Child("a").Child("0"), nullptr)}));
    EXPECT_NO_THROW(tree.Write({backend::Replacement(record.Child("text"), std::string(2000, 'x'))}));
    // What replaces as much as it removes is taken too.
    EXPECT_NO_THROW(tree.Write(
        {backend::Replacement(record.Child("a").Child("1"), nullptr), backend::Replacement(record.Child("c"), 1)}));
    EXPECT_EQ(tree.Read(record.Child("b")), "null");
    EXPECT_EQ(tree.Read(record.Child("c")), "1");
  }
}

TEST_F(BackendDatabase, APlayerMayHaveOnlySoManyStreamsOpen) {
  const Visitor player = NewPlayer(), other = NewPlayer();
  const auto open = [&](const Visitor& who) {
    // A raw connection stays open after the headers have been read, which keeps its stream counted
    // while further ones are opened.
    auto connection = std::make_unique<RawConnection>(server.Port());
    connection->Send(
        fmt::format("GET /db/{}.json HTTP/1.1\r\nAuthorization: Bearer {}\r\n"
                    "Accept: text/event-stream\r\n\r\n",
                    who.Node(), who.token));
    std::string answer;
    std::array<char, 512> part{};
    while (answer.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = recv(connection->socket.Descriptor(), part.data(), part.size(), 0);
      if (got <= 0) break;
      answer.append(part.data(), got);
    }
    return std::pair{std::move(connection), answer};
  };
  std::vector<std::unique_ptr<RawConnection>> streams;
  for (size_t i = 0; i < backend::Limits().streamsPerPlayer; ++i) {
    auto [connection, answer] = open(player);
    EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 200 "));
    streams.push_back(std::move(connection));
  }
  const httplib::Response refused =
      player.Send("GET", "/db/" + player.Node() + ".json", "", {{"Accept", "text/event-stream"}});
  EXPECT_EQ(refused.status, 429);
  EXPECT_THAT(refused.body, testing::HasSubstr("at most 8 streams"));
  // The limit is for each player, so the other one still gets a stream.
  EXPECT_THAT(open(other).second, testing::StartsWith("HTTP/1.1 200 "));
}

}  // namespace
}  // namespace test
