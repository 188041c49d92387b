// FirebaseManager's table download. Only the game's own list of tables names the files that are written.
#include <algorithm>
#include <cmath>

#include "core/util.h"
#include "data/save/data_manager.h"
#include "data/tables/table_files.h"
#include "engine/storage/files.h"
#include "online/cloud/firebase_manager.h"
#include "online/fetch.h"
#include "online/online_screens.h"
#include "services/service_config.h"

namespace {

constexpr double kPauseAfterDownloadSeconds = 1;

std::string TableUrl(std::string_view file) { return services::ServiceConfig::Current().TableUrl(file); }

std::string VersionFileIn(const std::string& folder) { return folder + std::string(table_files::kVersionFile); }

void ShowProgress(size_t done, size_t total) {
  const float fraction = static_cast<float>(done) / static_cast<float>(total);
  online_screens::ShowDownloadProgress(fraction,
                                       fmt::format("Downloading {}% {}/{}", std::lround(fraction * 100), done, total));
}

}  // namespace

Routine FirebaseManager::ReadServerTableVersion() {
  const Fetch version(TableUrl(table_files::kVersionFile));
  co_await version.Finished();
  const std::optional<int> published =
      version.Response().Ok() ? Util::GetOnlyNumber(version.Response().body) : std::nullopt;
  // A failed request, or a body that gives no number, leaves what an earlier read stored, so a
  // server that is briefly out of reach does not wipe a known version.
  if (published) serverTableVersion = published;
}

Routine FirebaseManager::CheckTableVersion2() {
  co_await ReadServerTableVersion();
  const std::optional<std::string> stored = ReadFile(VersionFileIn(tablePath));
  if (!stored) WriteFileAtomically(VersionFileIn(tablePath), "0");
  DataManager::Ins()->tableVersion = Util::GetOnlyNumber(stored.value_or("")).value_or(0);

  // With 12 on disk, a published 13 starts a download, and so does a published 12 when a table
  // file is missing. Without a server version nothing is downloaded, and FinishTableCheck judges
  // by the files already there.
  if (serverTableVersion && (DataManager::Ins()->tableVersion < *serverTableVersion || !HasEveryTable())) {
    StartRoutine(DownloadTableCor(Tie(this, &FirebaseManager::KeepTableVersion)));
  } else {
    online_screens::CloseDownloadPanel();
    FinishTableCheck();
  }
}

Routine FirebaseManager::DownloadTableCor(Action endCallback) {
  const std::vector<std::string> names = table_files::Downloaded();
  size_t done = 0, arrived = 0;
  ShowProgress(done, names.size());
  for (const std::string& name : names) {
    const std::string file = table_files::FileName(name);
    const Fetch table(TableUrl(file));
    co_await table.Finished();
    // A table counts as arrived once it is on disk, while the progress counter below also moves on
    // for one that failed.
    if (table.Response().Ok() && WriteFileAtomically(tablePath + file, table.Response().body)) ++arrived;
    ShowProgress(++done, names.size());
    // Waiting out a silent server a hundred times over would look like a hang.
    if (table.Response().error == HttpError::Timeout) break;
  }
  online_screens::CloseDownloadPanel();

  co_await Seconds(kPauseAfterDownloadSeconds);
  // The callback records the new version, so it must wait for a full set: with 39 of 40 tables the
  // old number stays on disk, and a later check still sees the published one as newer.
  if (arrived == names.size()) {
    Call(endCallback);
  } else {
    LogWarning("{} of {} tables could not be downloaded", names.size() - arrived, names.size());
  }
  FinishTableCheck();
}

Routine FirebaseManager::DownloadTablesAgainCor() {
  co_await ReadServerTableVersion();
  co_await DownloadTableCor(Tie(this, &FirebaseManager::KeepTableVersion));
}

// The version file may have gone with a damaged read. A version of 0 would have the next start download it all again.
void FirebaseManager::KeepTableVersion() {
  // The fallback serves DownloadTablesAgainCor, which goes ahead even if the server's version
  // could not be read; CheckTableVersion2 downloads only with one in hand.
  const int version = serverTableVersion.value_or(DataManager::Ins()->tableVersion);
  WriteFileAtomically(VersionFileIn(tablePath), std::to_string(version));
  DataManager::Ins()->tableVersion = version;
}

void FirebaseManager::WriteTableVersion() const {
  if (serverTableVersion) WriteFileAtomically(VersionFileIn(tablePath), std::to_string(*serverTableVersion));
}

bool FirebaseManager::HasEveryTable() const {
  return std::ranges::all_of(table_files::Downloaded(), [this](const std::string& name) {
    std::error_code error;
    // The error_code overload reports a failed lookup as no file instead of throwing. Presence is
    // all that is tested, not what the file holds.
    return std::filesystem::is_regular_file(tablePath + table_files::FileName(name), error);
  });
}

// Runs after a failed download too: older copies of the tables are enough to go on. The retry
// repeats the whole check, and the flag is set only on the path that loads the tables.
void FirebaseManager::FinishTableCheck() {
  if (!HasEveryTable())
    return online_screens::OfferDownloadRetry(Tie(this, [this] { StartRoutine(CheckTableVersion2()); }));
  online_screens::LoadCommonTables();
  isTableVersionCheck = true;
}
