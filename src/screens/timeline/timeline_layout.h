// The look of the graph view and of the route timeline's pieces.
#pragma once

#include <string>

#include "engine/scene/scene_object.h"
#include "screens/timeline/timeline_data.h"

namespace qirn::ui {
class PlayHistoryUIComponent;
class TimeLineRouteInfoUI;
class TimeLineRoutePopUI;
class TimelineUIComponent3;
}  // namespace qirn::ui
namespace qirn::UIExtension::TimelineUIComponentExtension {
class TimelineCell;
}

enum class LinkLook { Plain, Skinned };

// Fills `parent` with a scrolling graph of `nodeList` and the buttons that turn and align it.
Ref<qirn::ui::TimelineUIComponent3> BuildGraphScreen(SceneObject& parent, std::string nodeList, LinkLook look);

// Filled from `info`, whose position is measured from the middle of the parent's top edge. A title that names a
// chapter gets a chapter's cell.
Ref<qirn::UIExtension::TimelineUIComponentExtension::TimelineCell> BuildTimelineCell(
    SceneObject& parent, const qirn::data::TimelineData::CellInfo& info);

// These three start inactive and need their `Initialize`. The route list's rows go into its one scroll view.
Ref<qirn::ui::TimeLineRoutePopUI> BuildRouteList(SceneObject& parent);
Ref<qirn::ui::TimeLineRouteInfoUI> BuildRouteInfo(SceneObject& parent);
Ref<qirn::ui::PlayHistoryUIComponent> BuildPlayHistory(SceneObject& parent);
