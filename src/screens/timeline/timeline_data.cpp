/*
 * Reads the timeline's cells from a JSON asset into a list that callers share through Instance.
 */
#include "screens/timeline/timeline_data.h"

#include <nlohmann/json.hpp>

#include "engine/os/log.h"
#include "engine/scene/local.h"
#include "engine/storage/assets.h"
#include "engine/storage/files.h"

namespace qirn::data {
namespace {

TimelineData Load() {
  TimelineData asset;
  for (const auto& cell : nlohmann::json::parse(ReadFile(AssetPath("TimelineData", ".json")).value_or(""))) {
    // `at` throws when a key is missing, whereas `value` below falls back to 0, so type and
    // position are required and the ids are optional.
    const auto& position = cell.at("position");
    asset.data.push_back({.cellType = cell.at("cellType"),
                          .position = {position.at(0), position.at(1)},
                          .chapterId = cell.value("chapterId", 0),
                          .chapterCode = cell.value("chapterCode", 0),
                          .titleCode = cell.value("titleCode", 0)});
  }
  return asset;
}

struct LoadedTimeline {
  LoadedTimeline() {
    // The list is assigned after Load has finished, so an error in a late cell leaves no
    // half-filled list.
    Guarded("loading the timeline", [this] { asset = Load(); });
  }
  TimelineData asset;
};

}  // namespace

const TimelineData& TimelineData::Instance() { return Local<LoadedTimeline>().asset; }

}  // namespace qirn::data
