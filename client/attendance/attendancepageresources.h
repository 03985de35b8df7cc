#pragma once

// Registers the time and attendance pages: the schedules and duties with their
// fill masters and day delegates, the time zones, the production calendar, the
// timesheet with its rules, regime violation rules, absence reasons and
// absences (qml/attendancepages.qrc) under their qrc:/Dialogs and qrc:/Scripts
// paths. The object provider calls it with its section pages, once before the
// first page opens.
void initAttendancePageResources();
