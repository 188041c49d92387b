/*
 * Checks that saved values and plain files outlast restarts, damage, failed writes and a killed
 * process. Where values must last, a test writes them, calls Restart and opens the file anew, so
 * that it reads what reached the disk. The failures are real ones: the file is overwritten, the
 * process gets a limit on file size, or a child process is killed while it writes.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include "engine/storage/assets.h"
#include "engine/storage/files.h"
#include "engine/storage/save_file.h"
#include "tests/support/engine_test.h"

namespace {

namespace fs = std::filesystem;
using Kind = SaveTrouble::Kind;
using testing::ElementsAre;

class Storage : public test::EngineTest {
 protected:
  // Troubles are delivered by the engine's step, so listening can begin after the failure. The
  // listener is destroyed before kinds, which its callback refers to.
  std::vector<Kind> TakeTroubles() {
    std::vector<Kind> kinds;
    const Tracked listener;
    SaveFile::OnTrouble().Add(listener, [&](const SaveTrouble& trouble) { kinds.push_back(trouble.kind); });
    engine->Step();
    return kinds;
  }
};

// The whole mode is compared, so one further permission bit makes this false.
bool IsOwnerOnly(const fs::path& file) {
  return fs::status(file).permissions() == (fs::perms::owner_read | fs::perms::owner_write);
}

// Makes every write to a file fail, as a full disk does.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &before);
    // Only the soft limit drops. A lowered hard limit could not be raised again without privilege,
    // and the destructor has to restore it.
    const rlimit none{0, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
  }

 private:
  // This runs before the constructor's body, so the signal is ignored by the time the limit falls.
  // By default SIGXFSZ ends the process; ignored, it lets the write return an error.
  void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
};

TEST_F(Storage, KeepsTypedValuesAcrossRuns) {
  // The explicit length keeps the text from ending at its zero byte. It also holds a quote and a
  // byte that is not UTF-8, and serves as both key and value.
  const std::string bytes("a\0\xff'; --", 7);
  const DateTime time = DateTime::FromUnixSeconds(1'798'279'200.123);
  SaveFile& written = SaveFile::Open("Game");
  // Opening a file does not yet create it.
  EXPECT_FALSE(written.Exists());
  written.SetBool("flag", true);
  written.SetInt("count", -7);
  written.SetFloat("volume", 0.2f);
  written.SetString(bytes, bytes);
  written.SetString("empty", "");
  written.SetDateTime("time", time);
  written.SetDateTime("never", DateTime::Min());
  written.SetInt("gone", 1);
  written.DeleteKey("gone");
  EXPECT_TRUE(IsOwnerOnly(written.Path()));
  // SQLite's write-ahead log holds saved values too, so it needs the same permissions.
  EXPECT_TRUE(IsOwnerOnly(written.Path().string() + "-wal"));

  Restart();
  const SaveFile& file = SaveFile::Open("Game");
  EXPECT_TRUE(file.GetBool("flag"));
  EXPECT_EQ(file.GetInt("count"), -7);
  EXPECT_EQ(file.GetFloat("volume"), 0.2f);
  EXPECT_EQ(file.GetString(bytes), bytes);
  // An empty text and the earliest time are stored values, so the defaults given are not used. A
  // number saved as a float but asked for as an int does give the default.
  EXPECT_EQ(file.GetString("empty", "x"), "");
  EXPECT_EQ(file.GetDateTime("time"), time);
  EXPECT_TRUE(file.GetDateTime("never", time).IsMin());
  EXPECT_FALSE(file.HasKey("gone"));
  EXPECT_EQ(file.GetInt("volume", 3), 3);
  EXPECT_FALSE(Preferences().HasKey("flag"));
}

TEST_F(Storage, RenamingReplacesAllThatTheTargetHeld) {
  SaveFile::Open("A").SetInt("new", 1);
  SaveFile::Open("A.bak1").SetInt("old", 1);
  // A missing source returns false and leaves the target whole, which the next rename depends on.
  EXPECT_FALSE(SaveFile::Open("Absent").RenameTo("A"));
  EXPECT_TRUE(SaveFile::Open("A").RenameTo("A.bak1"));
  Restart();
  EXPECT_FALSE(SaveFile::Open("A").Exists());
  EXPECT_TRUE(SaveFile::Open("A.bak1").HasKey("new"));
  EXPECT_FALSE(SaveFile::Open("A.bak1").HasKey("old"));
}

TEST_F(Storage, NamesCannotLeaveTheirFolder) {
  EXPECT_THROW(SaveFile::Open("../Game"), std::invalid_argument);
  // The second name enters a folder before it climbs out, so its start alone does not give it
  // away. AssetPath answers with an empty path where Open throws.
  for (const char* name : {"../x", "Sounds/../../x", "/etc/x"}) EXPECT_TRUE(AssetPath(name, ".ogg").empty()) << name;
}

TEST_F(Storage, SetsADamagedFileAsideUntouched) {
  Preferences().SetInt("key", 1);
  const fs::path path = Preferences().Path();
  Restart();
  const std::string sound = *ReadFile(path);
  // The first text is no database at all. The second keeps the first 4096 bytes of a sound file,
  // so the damage lies behind an intact beginning.
  const std::string damaged[] = {std::string(5000, 'x'), sound.substr(0, 4096) + std::string(4096, '\xff')};
  for (int i = 0; i < 2; ++i) {
    WriteFileAtomically(path, damaged[i]);
    EXPECT_FALSE(Preferences().Exists());
    ExpectError("is damaged");
    EXPECT_THAT(TakeTroubles(), ElementsAre(Kind::Damaged));
    Preferences().SetInt("key", 2);
    Restart();
    EXPECT_EQ(Preferences().GetInt("key"), 2);
    // The next round overwrites the file, and this makes it be opened afresh afterwards.
    Restart();
  }
  // The number counts up, so a second damaged file does not replace the first.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(ReadFile(fmt::format("{}.damaged-{}", path.string(), i + 1)), damaged[i]);
}

TEST_F(Storage, ReportsAFailedWriteOnceAndMakesUpForIt) {
  const fs::path plain = folder / "new/token";
  ASSERT_TRUE(WriteFileAtomically(plain, "old", FileAccess::OwnerOnly));
  Preferences().SetInt("a", 1);
  {
    // The limit is lifted at the end of this scope, before the results are checked. The two failed
    // saves count as one trouble.
    const FullDisk full;
    Preferences().SetInt("a", 2);
    Preferences().SetInt("b", 3);
    EXPECT_FALSE(WriteFileAtomically(plain, "new"));
  }
  ExpectError("cannot be written");
  EXPECT_THAT(TakeTroubles(), ElementsAre(Kind::WriteFailed));
  EXPECT_EQ(ReadFile(plain), "old");
  EXPECT_TRUE(IsOwnerOnly(plain));
  // One entry means that the failed write left no temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(plain.parent_path()), {}), 1);

  // The next write that succeeds brings along the two that failed.
  Preferences().SetInt("c", 4);
  Restart();
  EXPECT_EQ(Preferences().GetInt("a"), 2);
  EXPECT_EQ(Preferences().GetInt("b"), 3);
}

// Runs in the forked child. A number goes down the pipe only after its saves have returned, so the
// parent may hold the file to every number it reads. Leaving by _exit skips the exit handlers
// inherited from the parent.
[[noreturn]] void WriteUntilKilled(int reports) {
  SaveFile& file = SaveFile::Open("Game");
  for (int count = file.GetInt("count") + 1;; ++count) {
    file.SetInt(std::to_string(count), count);
    {
      const SaveBatch batch;
      file.SetInt("count", count);
      file.SetInt("twin", count);
    }
    if (write(reports, &count, sizeof count) < 0) _exit(1);
  }
}

TEST_F(Storage, AWriteAskedForOftenInABatchRunsOnceAtItsEndAndIsCommittedWithIt) {
  int runs = 0;
  const auto rebuild = [&] { SaveFile::Open("Batched").SetInt("whole", ++runs); };
  SaveBatch::WriteOnce("whole", rebuild);
  EXPECT_EQ(runs, 1) << "with no batch open it runs at once";
  {
    const SaveBatch outer;
    {
      const SaveBatch inner;
      // The end of the inner batch runs nothing. These three requests and the one after them
      // become a single run when the outer batch closes.
      for (int i = 0; i < 3; ++i) SaveBatch::WriteOnce("whole", rebuild);
    }
    EXPECT_EQ(runs, 1);
    SaveBatch::WriteOnce("whole", rebuild);
  }
  EXPECT_EQ(runs, 2);
  Restart();
  EXPECT_EQ(SaveFile::Open("Batched").GetInt("whole"), 2);
}

TEST_F(Storage, EveryReturnedWriteSurvivesAKillAndABatchIsWhole) {
  std::mt19937 chance(std::random_device{}());
  for (int round = 0; round < 20; ++round) {
    // Closes what the round before had opened, as an SQLite connection must not be carried through
    // a fork.
    Restart();
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) WriteUntilKilled(reports[1]);
    // With its own writing end open, the parent would never see the pipe end, and read would wait
    // forever.
    close(reports[1]);
    int returned = 0;
    // Reading goes on after the kill until the pipe is empty, so returned ends as the last number
    // reported.
    for (int left = std::uniform_int_distribution(1, 400)(chance); read(reports[0], &returned, sizeof returned) > 0;) {
      if (--left == 0) kill(writer, SIGKILL);
    }
    close(reports[0]);
    waitpid(writer, nullptr, 0);

    const SaveFile& file = SaveFile::Open("Game");
    ASSERT_GT(returned, 0);
    // The child may die between saving a number and reporting it, so the file can be ahead of the
    // report but not behind.
    ASSERT_GE(file.GetInt("count"), returned);
    ASSERT_EQ(file.GetInt("twin"), file.GetInt("count"));
    for (int count = 1; count <= returned; ++count) ASSERT_EQ(file.GetInt(std::to_string(count)), count);
  }
}

}  // namespace
