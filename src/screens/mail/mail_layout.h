// The look of the mailbox, the attendance window and the attendance calendar.
#pragma once

#include "engine/scene/scene_object.h"

class AttendanceDescPanel;
class AttendancePanel;
class MailUIComponent;

Ref<MailUIComponent> BuildMailWindow(SceneObject& parent);
// With its calendar, which it opens while an event runs.
Ref<AttendancePanel> BuildAttendanceWindow(SceneObject& parent);
Ref<AttendanceDescPanel> BuildAttendanceCalendar(SceneObject& parent);
