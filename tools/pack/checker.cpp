/*
 * Collects the names of the asset files under the source folder, looks up references in those sets
 * and in the loaded content, and writes what it fails to find to the shared report. The
 * constructor fills the sets, so the checks can rely on them. The Need methods stay silent when a
 * reference holds. CheckClips reads its files directly, as Content does not hold the clips.
 */
#include "tools/pack/checker.h"

#include <sstream>

#include "core/text_parsing.h"
#include "tools/pack/files.h"

namespace fs = std::filesystem;

namespace pack {

Checker::Checker(const fs::path& sourceDir, const Content& content, Report& report)
    : sourceDir(sourceDir), content(content), report(report) {
  // A name is the path below its folder, without the extension: art/bundles/Bg/city/night.svg
  // becomes "city/night". Equal names from different folders fall together in the set.
  auto collect = [&](Assets& assets, const std::string& folder, std::string_view extension) {
    for (const fs::path& file : ListFiles(sourceDir / folder, extension))
      assets.names.insert(file.lexically_relative(sourceDir / folder).replace_extension().generic_string());
  };
  for (std::string atlas : {"UI", "Images", "Effect", "Thumbnail"}) collect(sprites, "art/atlas/" + atlas, ".svg");
  collect(backgrounds, "art/bundles/Bg", ".svg");
  collect(heads, "art/bundles/Head", ".svg");
  collect(bodies, "art/bundles/Body", ".svg");
  collect(pictures, "art/resources", ".svg");
  // Clips may name a picture of any kind, so this set joins the others; it has to follow the four
  // that it copies from.
  for (const Assets* kind : {&sprites, &backgrounds, &heads, &bodies})
    pictures.names.insert(kind->names.begin(), kind->names.end());
  collect(clips, "animations", ".clip");
  collect(sounds, "audio/music", ".abc");
  collect(sounds, "audio/effects", ".sox");
}

void Checker::Need(const Place& place, const Assets& assets, std::string_view name) {
  if (!assets.names.contains(name)) report.Missing(place, "no {} \"{}\" in {}", assets.what, name, assets.where);
}

void Checker::NeedTranslations(const Place& place, const TextRow& text) {
  std::string missing;
  int missingCount = 0;
  for (auto [column, value] : {std::pair{"eng", &text.eng}, {"kor", &text.kor}, {"prt", &text.prt}, {"idn", &text.idn}})
    if (value->empty()) missing += (missingCount++ ? ", " : "") + std::string(column);
  // Four empty columns mean a row without text, which is fine; with only kor and idn empty, the
  // report names "kor, idn".
  if (missingCount > 0 && missingCount < 4) report.Missing(place, "no translation in {}", missing);
}

void Checker::NeedScriptRow(const Place& place, std::string_view role, int rowId) {
  const Story* story = content.StoryOf(rowId);
  if (story && story->script.Contains(rowId)) return;
  // An id that no story owns, or that belongs to this very file, is an error. A row of another
  // story counts as missing, which a draft run only warns of.
  if (!story || story->file == place.file)
    report.Error(place, "{} {} leads nowhere", role, rowId);
  else
    report.Missing(place, "{} {} leads nowhere: {} has no such row", role, rowId, story->file);
}

void Checker::NeedTexts(const Place& place, std::initializer_list<int> ids) {
  for (int id : ids)
    if (id > 0) NeedRow(place, content.language, id);
}

void Checker::NeedAssetIds(const Place& place, std::initializer_list<int> ids) {
  for (int id : ids)
    if (id > 0) NeedRow(place, content.sourceList, id);
}

void Checker::CheckClips() {
  for (const fs::path& file : ListFiles(sourceDir / "animations", ".clip")) {
    Place place{file.lexically_relative(sourceDir).generic_string(), 0};
    for (const std::string& line : Split(ReadFile(file).value_or(""), '\n')) {
      ++place.line;
      // Without a '#', find gives npos and the whole line is kept.
      std::istringstream in(line.substr(0, line.find('#')));
      std::vector<std::string> words;
      for (std::string word; in >> word;) words.push_back(word);
      if (words.size() < 3) continue;

      if (words[0] == "layer") {
        Need(place, pictures, words[2]);
      } else if (words[0] == "event") {
        if (words[2] == "PlayEffectSound" && words.size() > 3) Need(place, sounds, words[3]);
      } else if (words[1] == "sprite") {
        // A word such as "0.5:smile" has "smile" checked; words without a colon are passed over.
        for (const std::string& key : words)
          if (const auto colon = key.find(':'); colon != std::string::npos)
            Need(place, pictures, key.substr(colon + 1));
      }
    }
  }
}

}  // namespace pack
