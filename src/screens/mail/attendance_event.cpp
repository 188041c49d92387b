/*
 * Scans the attendance rows in key order for the first one that is in force.
 */
#include "screens/mail/attendance_event.h"

#include "data/tables/table.h"

AttendanceEvent AttendanceEvent::At(DateTime now) {
  // Starts at 1 because AttendancePanel uses row 0 for days without an event.
  for (int key = 1; key < Table::Attendance().Count(); ++key) {
    const RowRef<Attendance> row = Table::Attendance().Find(key);
    if (!row) continue;
    const std::optional<DateTime> start = DateTime::Parse(row->startDay), end = DateTime::Parse(row->endDay);
    // Both ends count; 60 hours after the start gives day 2.
    if (start && end && *start <= now && now <= *end) return {row, static_cast<int>((now - *start) / DateTime::kDay)};
  }
  return {};
}
