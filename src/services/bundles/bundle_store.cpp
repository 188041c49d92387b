/*
 * Keeps picture archives on disk in step with a manifest on the content server. `QuerySize`
 * compares the two and fills `wanted`, which `Download` then works off one bundle at a time, so it
 * has to run first; with nothing wanted, `Download` reports success at once. `verified` maps a
 * label to the hash its archive was found to have, and `SourceOf` gives pictures only for labels
 * in it. Hashing, and writing the archives, happen on workers.
 */
#include "services/bundles/bundle_store.h"

#include <zip.h>

#include <algorithm>
#include <cmath>

#include "engine/os/crypto.h"
#include "engine/os/encoding.h"
#include "engine/os/workers.h"
#include "engine/storage/files.h"
#include "services/cloud/database_ref.h"
#include "services/cloud/wire.h"
#include "services/service_config.h"

namespace services {
namespace {

constexpr zip_uint64_t kMaxPictureBytes = 64 << 20;

std::string BundleUrl(std::string_view file) {
  return ServiceConfig::Current().contentUrl + "Bundles/" + EscapeUrl(file);
}

std::string ReadEntry(const std::filesystem::path& archiveFile, const std::string& name) {
  const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(archiveFile.c_str(), ZIP_RDONLY, nullptr),
                                                               &zip_discard);
  zip_stat_t entry;
  // The size comes from the archive itself, so it is held to the limit before memory is set aside
  // for it. Each failure here gives an empty string.
  if (!archive || zip_stat(archive.get(), name.c_str(), 0, &entry) != 0 || entry.size > kMaxPictureBytes) return {};
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive.get(), entry.index, 0),
                                                                &zip_fclose);
  std::string bytes(entry.size, '\0');
  if (!file || zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes)) return {};
  return bytes;
}

}  // namespace

BundleStore::BundleStore(std::filesystem::path folder, std::vector<std::string> labels)
    : folder(std::move(folder)), labels(std::move(labels)) {}

bool BundleStore::Matches(const Bundle& bundle, std::string_view bytes) {
  // The size is compared first, which spares hashing a file of the wrong length. The hashes are
  // compared as text, so the manifest has to write its own in the letter case that `ToHex` uses.
  return std::ssize(bytes) == bundle.size && ToHex(Sha256(bytes)) == bundle.sha256;
}

std::optional<std::vector<BundleStore::Bundle>> BundleStore::ParseManifest(const std::string& text) const {
  Json manifest = ParseJson(text);
  if (!manifest.is_object() || !manifest["bundles"].is_array()) return std::nullopt;
  std::vector<Bundle> bundles;
  for (Json& entry : manifest["bundles"]) {
    if (!entry.is_object()) return std::nullopt;
    Bundle bundle{TextOf(entry["label"]).value_or(""), TextOf(entry["file"]).value_or(""),
                  IntOf(entry["size"]).value_or(0), TextOf(entry["sha256"]).value_or("")};
    // One bad entry rejects the whole manifest, even if its label isn't wanted here. An empty
    // list, by contrast, is a valid answer: nothing in the manifest concerns this store.
    if (bundle.file.empty() || bundle.size <= 0 || bundle.sha256.empty()) return std::nullopt;
    if (std::ranges::count(labels, bundle.label) > 0) bundles.push_back(std::move(bundle));
  }
  return bundles;
}

void BundleStore::QuerySize(const Owner& owner, std::function<void(std::optional<std::int64_t>)> done) {
  auto report = Tie(owner, std::move(done));
  Http::Send(
      JsonRequest("GET", BundleUrl("manifest.json")), this, [this, report](const HttpResponse& response) mutable {
        const auto bundles = response.Ok() ? ParseManifest(response.body) : std::nullopt;
        if (!bundles) return report(std::nullopt);

        std::vector<std::pair<Bundle, std::filesystem::path>> unchecked;
        for (const Bundle& bundle : *bundles) {
          const auto known = verified.find(bundle.label);
          // An archive already verified with this hash isn't read again. One with an older hash
          // keeps its place in `verified`, so its pictures stay available until the new download
          // replaces it.
          if (known == verified.end() || known->second != bundle.sha256)
            unchecked.emplace_back(bundle, ArchiveOf(bundle.label));
        }
        const auto checkStored = [unchecked] {
          std::vector<std::pair<Bundle, bool>> checked;
          for (const auto& [bundle, file] : unchecked)
            checked.emplace_back(bundle, Matches(bundle, ReadFile(file).value_or("")));
          return checked;
        };
        ComputeOnWorker(checkStored, this, [this, report](const std::vector<std::pair<Bundle, bool>>& checked) mutable {
          wanted.clear();
          totalBytes = storedBytes = arrivingBytes = 0;
          for (const auto& [bundle, isStored] : checked) {
            if (isStored) {
              verified[bundle.label] = bundle.sha256;
            } else {
              wanted.push_back(bundle);
              totalBytes += bundle.size;
            }
          }
          report(totalBytes);
        });
      });
}

void BundleStore::Download(const Owner& owner, std::function<void(bool)> done) {
  DownloadNext(Tie(owner, std::move(done)));
}

void BundleStore::DownloadNext(std::function<void(bool)> done) {
  if (wanted.empty()) return done(true);
  // A copy, because the entry in `wanted` is erased before the last use of it is over.
  const Bundle bundle = wanted.front();
  HttpRequest request{.url = BundleUrl(bundle.file),
                      .timeout = 0,
                      .idleTimeout = static_cast<double>(ServiceConfig::Current().timeoutSeconds),
                      .maxResponseBytes = static_cast<size_t>(bundle.size),
                      .onProgress = [this](std::uint64_t received, std::uint64_t) { arrivingBytes = received; }};

  Http::Send(std::move(request), this, [this, bundle, done](HttpResponse response) {
    // The bytes are shared so that copying the job doesn't copy the whole archive. The response's
    // status isn't looked at: an error page fails `Matches` just as a cut-off body does, and
    // nothing is written over the stored archive.
    auto store = [bundle, file = ArchiveOf(bundle.label),
                  bytes = std::make_shared<std::string>(std::move(response.body))] {
      return Matches(bundle, *bytes) && WriteFileAtomically(file, *bytes);
    };
    ComputeOnWorker(std::move(store), this, [this, bundle, done](bool stored) {
      // Cleared before the size goes into `storedBytes`, or the bundle would count twice in
      // `Progress`.
      arrivingBytes = 0;
      if (!stored) {
        LogWarning("The bundle {} did not arrive intact", bundle.label);
        // The bundle stays in `wanted`, so another `Download` starts again with it and keeps those
        // already stored.
        return done(false);
      }
      verified[bundle.label] = bundle.sha256;
      storedBytes += bundle.size;
      std::erase_if(wanted, [&](const Bundle& other) { return other.label == bundle.label; });
      DownloadNext(done);
    });
  });
}

float BundleStore::Progress() const {
  if (wanted.empty()) return 1;
  const double fraction = static_cast<double>(storedBytes + arrivingBytes) / static_cast<double>(totalBytes);
  // With 30 of 100 bytes stored and 20 arriving this gives 0.5. It is held just below 1 while
  // anything is wanted, as the last bundle may have arrived in full but still has to be checked
  // and written.
  return std::min(static_cast<float>(fraction), std::nextafter(1.0f, 0.0f));
}

Sprite::Source BundleStore::SourceOf(const std::string& key) const {
  // The label is the part before the first slash, while the whole key names the entry:
  // "cards/7.png" is looked up under that full name in the archive of "cards". `verified` is
  // consulted now and not when the source runs, so a source made before the download stays empty.
  const std::string label = key.substr(0, key.find('/'));
  if (!verified.contains(label)) return [] { return std::string(); };
  return [archive = ArchiveOf(label), key] { return ReadEntry(archive, key); };
}

void BundleStore::Clear() {
  std::error_code ignored;
  for (const std::string& label : labels) std::filesystem::remove(ArchiveOf(label), ignored);
  // Forgotten along with the files, so that the next `QuerySize` checks the disk again and wants
  // them all back.
  verified.clear();
  wanted.clear();
}

}  // namespace services
