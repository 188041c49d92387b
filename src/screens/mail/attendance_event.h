// Which attendance event runs at a given time.
#pragma once

#include "data/tables/row_table.h"
#include "data/tables/rows.h"
#include "engine/os/date_time.h"

struct AttendanceEvent {
  // The first event whose dates hold `now`. A row with an unreadable date is never in force.
  static AttendanceEvent At(DateTime now);

  RowRef<Attendance> row;  // none between events
  int day = 0;             // whole days since it began
};
