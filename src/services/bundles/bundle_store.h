// The delivery of the downloadable pictures. The content server lists one archive a label in Bundles/manifest.json,
// with its size and SHA-256. An archive is fetched only when the stored one differs, and is used only once it matches.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/scene/callback.h"

namespace services {

class BundleStore : public Tracked {
 public:
  struct Bundle {
    std::string label;
    std::string file;
    std::int64_t size = 0;
    std::string sha256;
  };

  // Only `labels` name files in `folder`; nothing that the server says does.
  BundleStore(std::filesystem::path folder, std::vector<std::string> labels);

  // Fetches the manifest and checks the stored archives against it. Gives the bytes to download, or none on failure.
  void QuerySize(const Owner& owner, std::function<void(std::optional<std::int64_t>)> done);
  // Fetches what the last query found wanting. Archives that arrived before a failure are kept.
  void Download(const Owner& owner, std::function<void(bool succeeded)> done);
  // From 0 to 1; exactly 1 only once everything has been verified and stored.
  float Progress() const;

  // The bytes of `key` ("Bg/harbour.png"), read from its label's archive on demand; none when there is no such entry.
  Sprite::Source SourceOf(const std::string& key) const;
  // Deletes the stored archives and forgets the manifest.
  void Clear();

  // The manifest's entries for this store's labels; none when it is malformed.
  std::optional<std::vector<Bundle>> ParseManifest(const std::string& text) const;

 private:
  static bool Matches(const Bundle& bundle, std::string_view bytes);

  std::filesystem::path ArchiveOf(const std::string& label) const { return folder / (label + ".zip"); }
  void DownloadNext(std::function<void(bool)> done);

  std::filesystem::path folder;
  std::vector<std::string> labels;
  std::map<std::string, std::string> verified;  // label -> SHA-256 of its stored archive
  std::vector<Bundle> wanted;
  std::int64_t totalBytes = 0;
  std::int64_t storedBytes = 0;
  std::int64_t arrivingBytes = 0;
};

}  // namespace services
