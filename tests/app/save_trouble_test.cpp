/*
 * Makes saving fail in two ways, by forbidding all file writes and by overwriting the save files
 * with junk, and checks that the player is told and that the record comes back complete after a
 * restart. Each test plays to a known row, does the damage, waits for the warning and then
 * compares a fresh start with the UserData copied beforehand.
 */
#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "core/string_table.h"
#include "data/save/data_manager.h"
#include "framework/title/title_text_ids.h"
#include "tests/support/game/game_test.h"

namespace {

// No file can grow, or be written at all, while this exists.
class FullDisk {
 public:
  // Exceeding the size limit raises SIGXFSZ, which ends the process by default; once it is
  // ignored, the write fails with an error that the game can report.
  FullDisk() : formerHandler(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &former);
    // Only the soft limit drops to 0. The hard limit stays, because without it the destructor
    // could not raise the soft one again.
    const rlimit none{0, former.rlim_max};
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &former);
    std::signal(SIGXFSZ, formerHandler);
  }

 private:
  rlimit former{};
  sighandler_t formerHandler;
};

class SaveTroubleTest : public test::GameTest {
 protected:
  static DataManager& Save() { return *DataManager::Ins(); }
  // Compares only the first 20 bytes of the text, and only while a popup is open.
  static std::function<bool()> Shown(int textId) {
    return [textId] { return test::FrontPopup() && test::ShowsText(BaseDBLang(textId).substr(0, 20)); };
  }
};

TEST_F(SaveTroubleTest, AFullDiskIsReportedAndWhatWasPlayedMeanwhileIsSavedLater) {
  Launch();
  test::PlayTo(100050);
  {
    const FullDisk fullDisk;
    test::PlayUntil("the warning", Shown(base_texts::kSaveWriteFailed));
    test::PlayTo(200010);
  }
  EXPECT_THAT(log.TakeErrors(), testing::Not(testing::IsEmpty()));
  test::GoToLobby();
  // Copied after the limit is lifted, so it includes what was played while nothing could be
  // written.
  const UserData reached = Save().userData;
  ASSERT_THAT(reached.gallery, testing::Contains(true));

  // Leaves time for a later save to succeed, since Kill gives the game no orderly exit to save at.
  test::Wait(10);
  game.Kill();
  Launch();
  EXPECT_EQ(Save().Id(), 200010);
  EXPECT_EQ(Save().userData.gallery, reached.gallery);
}

TEST_F(SaveTroubleTest, ADamagedFileIsReportedAndTheOthersKeepWhatTheyHold) {
  Launch();
  test::PlayTo(200010);
  test::GoToLobby();
  const UserData reached = Save().userData;

  // One file is damaged per round, so each of the four is shown to be replaceable from what the
  // others hold. The game is quit first, so the junk is what the next start reads.
  for (const char* name : {"SaveChatData", "CollectableItemData", "AutoSavedGameData", "Preferences"}) {
    game.Quit();
    std::ofstream(game.DataFolder() / "saves" / (name + std::string(".db"))) << std::string(5000, 'x');
    game.Start();
    test::WaitUntil("the warning", Shown(base_texts::kSaveDamaged));
    ExpectError(name);
    test::Boot();
    EXPECT_EQ(Save().Id(), reached.id) << name;
    EXPECT_EQ(Save().GetGemAmount(), reached.gem) << name;
    EXPECT_EQ(Save().userData.gallery, reached.gallery) << name;
  }
}

}  // namespace
