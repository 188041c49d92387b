/*
 * Runs the game's table check and its full download against a small HTTP server on this machine,
 * then looks at the files left in the data folder. Check and Mend both go through Serve, which
 * starts the server, points the service configuration at it, runs one routine to its end and
 * returns the number of table requests. The stored files carry over from call to call, so the
 * order of calls within a test matters. Mend works on the FirebaseManager that the last Check
 * created and needs one to have run.
 */
#include <atomic>

#include "data/save/data_manager.h"
#include "data/tables/table_files.h"
#include "data/tables/table_load.h"
#include "engine/storage/files.h"
#include "online/cloud/firebase_manager.h"
#include "server/http_host.h"
#include "services/service_config.h"
#include "tests/support/engine_test.h"

namespace test {
namespace {

// Each table's content is the version that it was published with.
class TableDownload : public EngineTest {
 protected:
  // `NoVersion`: the version file cannot be read, while the tables can.
  enum class Fault { None, Missing, Cut, NoVersion };

  // Runs the check as a new start of the game does, and returns how many tables were asked for.
  int Check(const std::string& publishedVersion, Fault itemFault = Fault::None, const std::string& versionFolder = "") {
    return Serve(publishedVersion, itemFault, versionFolder, true, [](FirebaseManager& cloud) {
      cloud.StartRoutine(cloud.CheckTableVersion2());
      WaitUntil("the check", [&] { return cloud.isTableVersionCheck; });
    });
  }

  // Downloads every table again in the same run, as a damaged one has it.
  int Mend(const std::string& publishedVersion, Fault fault) {
    return Serve(publishedVersion, fault, "", false, [](FirebaseManager& cloud) {
      const RoutineHandle mend = cloud.StartRoutine(cloud.DownloadTablesAgainCor());
      WaitUntil("the download", [&] { return !mend; });
    });
  }

  int Serve(const std::string& publishedVersion, Fault fault, const std::string& versionFolder, bool isNewStart,
            const std::function<void(FirebaseManager&)>& run) {
    // Atomic because the handler counts while the host serves, apart from the test's own thread.
    std::atomic<int> requests = 0;
    const std::string base = "/content/Table/" + (versionFolder.empty() ? "" : versionFolder + "/");
    // Port 0 lets the system pick a free port, which is read back for the address below.
    backend::Socket socket = backend::Socket::ListenTcp("127.0.0.1", 0);
    if (isNewStart) Restart();
    services::ServiceConfig::Current().UseServer("http://127.0.0.1:" + std::to_string(socket.Port()));
    services::ServiceConfig::Current().tableVersionFolder = versionFolder;

    const auto serve = [&](const backend::HttpRequest& request, backend::HttpAnswer& response) {
      const bool isItem = request.path.ends_with("/Item.bytes");
      const bool isVersion = request.path.ends_with(table_files::kVersionFile);
      // Only .bytes files count, so a result of 0 means that no table was asked for, even if the
      // version file was.
      requests += request.path.ends_with(".bytes");
      if (isItem && fault == Fault::Cut) {
        response.contentType = "text/plain";
        // Promises 100 bytes but delivers the four of "half". The first call fills part, the next
        // leaves it alone, and an empty part ends the body early.
        response.source = backend::HttpAnswer::Source{.next =
                                                          [sent = false](std::string& part) mutable {
                                                            if (!std::exchange(sent, true)) part = "half";
                                                            return !part.empty();
                                                          },
                                                      .length = 100};
        return;
      }
      // A path outside base gets a 404, so a check with a version folder passes only if the game
      // asks in that folder. An empty publishedVersion makes every file missing.
      const bool isFound = request.path.starts_with(base) && !publishedVersion.empty() &&
                           !(isItem && fault == Fault::Missing) && !(isVersion && fault == Fault::NoVersion);
      response.status = isFound ? 200 : 404;
      response.SetContent(isFound ? publishedVersion : "error 404", "text/plain");
    };
    // Declared after everything that the handler refers to, so it is destroyed before them.
    const backend::HttpHost host(std::move(socket), serve, [] {});

    // The managers are created only once the configuration names this server, and StepFrames lets
    // them start before the routine runs.
    if (isNewStart) {
      Scene::Root().AddChild("DataManager").Add<DataManager>();
      cloud = &Scene::Root().AddChild("FirebaseManager").Add<FirebaseManager>();
      StepFrames();
    }
    run(*cloud);
    return requests;
  }

  // Null until the first Check, then replaced at each new start.
  FirebaseManager* cloud = nullptr;

  std::string Stored(std::string_view file) const { return ReadFile(folder / "data" / file).value_or("absent"); }
  std::string StoredVersion() const { return Stored(table_files::kVersionFile); }
};

TEST_F(TableDownload, OnlyAHigherVersionOrALostOrDamagedFileIsFetched) {
  // The leading v and the line end are dropped: "v3\n" is stored as 3. The 101 is one request for
  // each table.
  EXPECT_EQ(Check("v3\n"), 101);
  EXPECT_EQ(StoredVersion(), "3");
  // None of these counts as newer than 3: equal, lower, no number, too large for a 32-bit int, and
  // empty, which the server answers with a 404.
  for (const char* notNewer : {"3", "2", "soon", "99999999999", ""}) EXPECT_EQ(Check(notNewer), 0) << notNewer;

  EXPECT_EQ(Check("4", Fault::None, "autumn"), 101);
  EXPECT_EQ(Stored("StoreProduct.bytes"), "4");
  EXPECT_EQ(DataManager::Ins()->tableVersion, 4);

  // The version stays at 4, so only the lost file can cause this download.
  std::filesystem::remove(folder / "data/Item.bytes");
  Check("4");
  EXPECT_EQ(Stored("Item.bytes"), "4");

  // A table that cannot be read is remembered as damaged, so the next check fetches all 101
  // although the version is the same and no file is missing.
  TableLoad::ReadTable("Item", "no whole row");
  ExpectError("is damaged");
  EXPECT_EQ(Check("4"), 101);
}

TEST_F(TableDownload, AFailedFileKeepsItsOldCopyAndTheOldVersion) {
  Check("3");
  for (const Fault fault : {Fault::Missing, Fault::Cut}) {
    // At least 101, because the failing file may be asked for more than once.
    EXPECT_GE(Check("4", fault), 101);
    EXPECT_EQ(Stored("Item.bytes"), "3");
    EXPECT_EQ(Stored("StoreProduct.bytes"), "4");
    // The other tables are already at 4, but the stored version must stay at 3. Otherwise the next
    // check would see nothing newer and Item would stay old.
    EXPECT_EQ(StoredVersion(), "3");
    EXPECT_EQ(DataManager::Ins()->tableVersion, 3);
  }
  Check("4");
  EXPECT_EQ(Stored("Item.bytes"), "4");
  EXPECT_EQ(StoredVersion(), "4");
}

// A start that could not read the server's version, then a damaged table mended in play.
TEST_F(TableDownload, AMendKeepsTheServersVersionOrTheOneStored) {
  for (const Fault atMend : {Fault::None, Fault::NoVersion}) {
    SCOPED_TRACE(atMend == Fault::None ? "the server answers now" : "the server still does not");
    Check("3");
    // Without the server's version there is nothing to compare with, so no table is fetched, and
    // this run does not know the version when the mend starts.
    EXPECT_EQ(Check("3", Fault::NoVersion), 0);
    TableLoad::ReadTable("Item", "no whole row");
    ExpectError("is damaged");
    EXPECT_EQ(Mend("3", atMend), 101);
    EXPECT_EQ(StoredVersion(), "3");
    EXPECT_EQ(DataManager::Ins()->tableVersion, 3);
    // No request here shows that the mend left a usable version and that the damage is no longer
    // remembered.
    EXPECT_EQ(Check("3"), 0);
  }
}

}  // namespace
}  // namespace test
