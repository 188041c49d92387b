// How each character's pictures sit on the stage.
#include "data/tables/data_base_manager.h"

namespace {

struct FigureLayout {
  int id;  // a character id, or the id of a body that differs from the character's others
  Vec2 bodyPosition;
  float yOffset = 0;
  float scale = 1;
};

constexpr Vec2 kDefaultBodyPosition{12.4f, -817.6f};

// Left-out members keep their defaults, offset 0 and scale 1. A body's entry must stand after its
// character's, because the last match wins.
constexpr FigureLayout kFigures[] = {
    {10000, kDefaultBodyPosition, 65},
    {20000, {-11, -900.46f}, 156, 1.01f},
    {20400, {-46.4f, -683.5f}, -60},
    {20700, {-11, -900.46f}, 80},
    {30000, {-5.9f, -829.37f}, 42, 0.97f},
    {40000, {3, -852.3f}, 130, 1.01f},
    {50000, {-6.8f, -873}, 130, 1.01f},
    {60000, {-4, -876.49f}, 120},
    {70000, {0, -770}},
    {80000, {-10.04f, -912.17f}, 164},
    {90000, {0, -770}},
    {100000, {-9.6f, -845}, 130},
    {110000, {-27.7f, -896.6f}, 160},
    {120000, {0, -730}},
    {130000, {0, -783}},
    {140000, {0, -770}},
    {150000, {0, -752}},
    {160000, {0, -756}},
    {170000, {0, -756}},
    {180000, {0, -756}},
    {190000, {0, -735.5f}},
    {200000, {0, -708}},
    {210000, {0, -756}},
    {220000, {0, -726}},
    {230000, {0, -705}},
    {240000, {0, -705}},
    {250000, {0, -705}},
    {260000, {0, -720}},
    {270000, {-11.3f, -878.4f}, 140, 1.01f},
    {270400, {-11.3f, -878.4f}, 20},
};

// A match replaces the whole layout. For character 20000 with body 20400, the entry 20000 matches
// first and 20400 then replaces it, giving offset -60 and scale 1 rather than 1.01; 20700 matches
// neither id. A character without an entry keeps the default position, offset 0 and scale 1.
FigureLayout LayoutOf(int charId, int bodyId) {
  FigureLayout layout{charId, kDefaultBodyPosition};
  for (const FigureLayout& figure : kFigures)
    if (portrait::CharacterId(figure.id) == charId && (figure.id == charId || figure.id == bodyId)) layout = figure;
  return layout;
}

}  // namespace

int DataBaseManager::GetCharacterThumbnailByNameCode(int nameCode) {
  constexpr int kFirstSpeaker = 1000, kLastSpeaker = 1004, kFirstBodyAndHead = 101;
  if (nameCode < kFirstSpeaker || nameCode > kLastSpeaker) return 0;
  // Name code 1002 gives 3 * 10000 + 101 = 30101: character 30000, body 1, head 1.
  return (nameCode - kFirstSpeaker + 1) * portrait::kCharacterSpan + kFirstBodyAndHead;
}

Vec2 DataBaseManager::GetCharacterScale(int charId) {
  // The character id stands in for the body, so body entries never match and the scale stays the
  // same in every pose.
  const float scale = LayoutOf(charId, charId).scale;
  return {scale, scale};
}

Vec2 DataBaseManager::GetBodyPos(int charId, int bodyId) { return LayoutOf(charId, bodyId).bodyPosition; }

float DataBaseManager::GetCharacterYOffSet(int charId, int bodyId) { return LayoutOf(charId, bodyId).yOffset; }
