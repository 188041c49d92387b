/*
 * Checks the local store of bundle archives against a running backend: how much it means to fetch,
 * what it fetches, and what it keeps when a fetch fails. Publish writes archives and the manifest
 * into the content folder that the backend serves, and Reopen stands for the next run on the same
 * local folder.
 */
#include "services/bundles/bundle_store.h"

#include <zip.h>

#include "engine/os/crypto.h"
#include "engine/os/encoding.h"
#include "engine/storage/files.h"
#include "tests/services/cloud_fixture.h"

namespace test {
namespace {

using services::BundleStore;
using services::Json;
namespace fs = std::filesystem;

class Bundles : public CloudFixture {
 protected:
  // Publishes an archive with the one entry LABEL/a.png, and returns its size.
  std::int64_t Publish(const std::string& label, const std::string& picture) {
    const std::string name = EscapeUrl(label) + ".zip";
    const fs::path file = content / "Bundles" / name;
    fs::create_directories(file.parent_path());
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    // libzip neither copies nor frees this buffer and reads it only in zip_close, so `picture` has
    // to live until then.
    zip_file_add(archive, (label + "/a.png").c_str(), zip_source_buffer(archive, picture.data(), picture.size(), 0), 0);
    zip_close(archive);

    const std::string bytes = ReadFile(file).value();
    entries[label] = {{"label", label}, {"file", name}, {"size", bytes.size()}, {"sha256", ToHex(Sha256(bytes))}};
    Json manifest;
    // The manifest is rebuilt from all entries, so publishing one label keeps the others, and
    // publishing it again replaces its entry.
    for (const auto& [key, entry] : entries) manifest["bundles"].push_back(entry);
    WriteFileAtomically(content / "Bundles/manifest.json", manifest.dump());
    return std::ssize(bytes);
  }

  // Destroys the old store before building the new one, so only what is on disk carries over.
  void Reopen() { store.emplace(folder / "data/Bundles", std::vector<std::string>{"Bg", "Head"}); }
  std::optional<std::int64_t> Size() {
    return Await<std::optional<std::int64_t>>(std::bind_front(&BundleStore::QuerySize, &*store));
  }
  bool Download() { return Await<bool>(std::bind_front(&BundleStore::Download, &*store)); }
  std::string Picture(const std::string& key) { return store->SourceOf(key)(); }

  void SetUp() override { Reopen(); }

  std::map<std::string, Json> entries;
  std::optional<BundleStore> store;
};

TEST_F(Bundles, OnlyWhatChangedOrWasDamagedIsFetchedAgain) {
  const std::int64_t bg = Publish("Bg", "harbour"), head = Publish("Head", "smile");
  EXPECT_EQ(Size(), bg + head);
  EXPECT_EQ(store->Progress(), 0);
  EXPECT_TRUE(Download());
  EXPECT_EQ(store->Progress(), 1);
  EXPECT_EQ(Picture("Bg/a.png"), "harbour");
  EXPECT_EQ(Picture("Bg/missing.png"), "");

  Reopen();
  EXPECT_EQ(Size(), 0);
  const std::int64_t newHead = Publish("Head", "a wider smile");
  EXPECT_EQ(Size(), newHead);
  EXPECT_TRUE(Download());
  EXPECT_EQ(Picture("Head/a.png"), "a wider smile");

  // Junk of the same length as the real archive: a comparison of sizes would not notice it, so the
  // contents have to be checked.
  WriteFileAtomically(folder / "data/Bundles/Bg.zip", std::string(bg, 'x'));
  Reopen();
  EXPECT_EQ(Size(), bg);
}

TEST_F(Bundles, AnArchiveThatDoesNotMatchItsEntryNeverReplacesTheStoredOne) {
  Publish("Bg", "harbour");
  Size();
  Download();
  const std::int64_t size = Publish("Bg", "storm");
  // One body of the right size with the wrong hash, one a byte short and one a byte too long.
  for (const std::int64_t servedSize : {size, size - 1, size + 1}) {
    WriteFileAtomically(content / "Bundles/Bg.zip", std::string(servedSize, 'x'));
    // The size comes from the manifest, not from the file that is served.
    EXPECT_EQ(Size(), size);
    EXPECT_FALSE(Download());
    EXPECT_LT(store->Progress(), 1);
    EXPECT_EQ(Picture("Bg/a.png"), "harbour");
  }
  server.Stop();
  EXPECT_FALSE(Download());
  EXPECT_EQ(Size(), std::nullopt);
}

TEST_F(Bundles, AManifestCannotNameFilesOnTheDevice) {
  // Taken from data/Bundles, this label would end up as escape.zip directly in `folder`. The entry
  // is passed over without failing the rest, hence a size of 0.
  Publish("../../escape", "payload");
  EXPECT_EQ(Size(), 0);
  EXPECT_TRUE(Download());
  EXPECT_FALSE(fs::exists(folder / "escape.zip"));

  // A manifest that can't be used gives no size at all, which is different from 0, nothing to
  // fetch.
  for (const char* manifest : {"", "[]", R"({"bundles": [1]})", R"({"bundles": [{"label": "Bg", "size": -1}]})"}) {
    WriteFileAtomically(content / "Bundles/manifest.json", manifest);
    EXPECT_EQ(Size(), std::nullopt) << manifest;
  }
}

}  // namespace
}  // namespace test
