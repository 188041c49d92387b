// The cells of the route timeline, as content/timeline/TimelineData.json lists them.
#pragma once

#include <vector>

#include "engine/graphics/geometry.h"

namespace qirn::data {

struct TimelineData {
  enum class CellType : int { Title = 0, Checkpoint = 1, History = 2, EndTitle = 3 };

  struct CellInfo {
    CellType cellType = CellType::Title;
    Vec2 position;        // in the cell's parent
    int chapterId = 0;    // an end title's number, or the row that a checkpoint restarts from
    int chapterCode = 0;  // text ids
    int titleCode = 0;
  };

  // Loaded on first use. A missing or malformed file is logged and gives no cells.
  static const TimelineData& Instance();

  std::vector<CellInfo> data;
};

}  // namespace qirn::data
