#pragma once
#include <QtGlobal>

namespace BenchSupport {

// Kilobytes of a field of /proc/self/status ("VmHWM:", "VmRSS:"); -1 when unreadable.
qint64 statusKilobytes(const char *field);
// Leaves out debug lines, which would drown the figures; the rest goes to stderr.
void installQuietLog();

} // namespace BenchSupport
