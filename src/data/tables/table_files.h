// The names of the 102 table files, shared by the loader, the download and the packer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace table_files {

constexpr int kChapterCount = 22;
constexpr int kSideStoryCount = 20;

// A row id is the chapter's or side story's number times its span, plus the row's number.
constexpr int kChapterSpan = 100'000;
constexpr int kSideStorySpan = 10'000'000;
constexpr int kFirstRow = 10;

constexpr std::string_view kBuiltIn = "BaseDB";  // ships inside the game; every other table is downloaded
constexpr std::string_view kVersionFile = "0_TableVersion.txt";

inline std::string FileName(std::string_view table) { return std::string(table) + ".bytes"; }

inline std::string Script(int chapter, bool sideStory) {
  return (sideStory ? "SideStory" : "ChatData") + std::to_string(chapter);
}

// Despite the name, the file holds every language.
inline std::string Lines(int chapter, bool sideStory) {
  return (sideStory ? "SideStory" : "Chat") + std::to_string(chapter) + "KOR";
}

// Every table, in the order of loading and downloading.
inline std::vector<std::string> All() {
  std::vector<std::string> names = {"Attendance", "BaseDB", "Character"};
  for (auto name : {Script, Lines}) {
    for (int chapter = 1; chapter <= kChapterCount; ++chapter) names.push_back(name(chapter, false));
    for (int story = 1; story <= kSideStoryCount; ++story) names.push_back(name(story, true));
  }
  names.insert(names.end(),
               {"Credit", "End", "Events", "Gallery", "Information", "LanguageKOR", "Notification", "Prologue",
                "SettingValue", "SourceList", "Item", "Lobby", "SideSetting", "Stat", "StoreProduct"});
  return names;
}

inline std::vector<std::string> Downloaded() {
  auto names = All();
  std::erase(names, kBuiltIn);
  return names;
}

// The downloaded tables that belong to no chapter and stay loaded for the whole run.
inline std::vector<std::string> Common() {
  auto names = Downloaded();
  std::erase_if(names,
                [](const std::string& name) { return name.starts_with("Chat") || name.starts_with("SideStory"); });
  return names;
}

}  // namespace table_files
