// The labels of the visual-novel layer; their wording is in Language/visual-novel.csv.
#pragma once

namespace texts {

inline constexpr int kBacklog = 308400;
inline constexpr int kAutoAdvance = 308401;
inline constexpr int kSkip = 308402;
inline constexpr int kBacklogTitle = 308403;

}  // namespace texts
