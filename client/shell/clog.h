#pragma once
#include <QDateTime>
#include <QString>

// Plain text logs beside the debug output: "logs/<name>.log" under the working
// directory. A file grown past 512 KiB is moved aside before the next entry.
class CLog
{
public:
    CLog() = delete;

    // Appends one entry: "\r\n" when lineBreak, then the local time as
    // "yyyy-MM-dd hh:mm:ss " when timeStamp, otherwise 20 spaces when indent,
    // then the text. Missing directory or unopenable file: the entry is lost.
    static void write(const QString &name, const QString &text, bool timeStamp, bool lineBreak, bool indent);

    using TimeSource = QDateTime (*)();
    // Replaces the clock of the time stamps and rotated file names; for tests.
    // nullptr restores the local clock.
    static void setTimeSource(TimeSource source);

    static constexpr qint64 maxSize = 524288;
};
