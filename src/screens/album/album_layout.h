// The look of the album. Every builder leaves its window inactive.
#pragma once

#include "engine/scene/scene_object.h"

class GalleryInfoUI;
class GalleryListUIComponent;
namespace qirn::ui {
class AchievementInfoUI;
class GalleryUIComponent;
}  // namespace qirn::ui
namespace qirn::UIExtension {
class HistoryCellView;
class HistoryDescriptionUIComponent;
}  // namespace qirn::UIExtension

Ref<GalleryListUIComponent> BuildAlbumList(SceneObject& parent);
Ref<qirn::ui::GalleryUIComponent> BuildAlbumPage(SceneObject& parent);
Ref<GalleryInfoUI> BuildAlbumDetail(SceneObject& parent);

// The older pieces.
inline constexpr int kHistoryRowEntries = 3;
inline constexpr float kHistoryRowHeight = 430;
Ref<qirn::UIExtension::HistoryCellView> BuildHistoryRow(SceneObject& parent);
Ref<qirn::UIExtension::HistoryDescriptionUIComponent> BuildHistoryDescription(SceneObject& parent);
// Its list is for the caller to fill.
Ref<qirn::ui::AchievementInfoUI> BuildAchievementPanel(SceneObject& parent);
