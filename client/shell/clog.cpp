/*
 * Appends entries to named log files, opening and closing the file for each one. An oversized file
 * is renamed first, so the entry then starts a new one.
 */
#include "clog.h"

#include <QFile>
#include <QTextStream>

namespace {

CLog::TimeSource timeSource = nullptr;

QDateTime now()
{
    return timeSource ? timeSource() : QDateTime::currentDateTime();
}

} // namespace

void CLog::setTimeSource(TimeSource source)
{
    timeSource = source;
}

void CLog::write(const QString &name, const QString &text, bool timeStamp, bool lineBreak, bool indent)
{
    const QString logName = name.trimmed();
    const QString fileName = "logs/" + logName + ".log";

    QFile file(fileName);
    // The size is tested before writing: 524288 bytes still take another entry, 524289 do not.
    if (file.exists() && file.size() > maxSize) {
        // A failed rename (a file of that name from the same second) leaves
        // the entry in the large file.
        file.rename("logs/" + logName + "_" + now().toString("yyyyMMdd_hhmmss") + ".log");
        // After a successful rename the QFile carries the new name.
        file.setFileName(fileName);
    }

    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return;

    QTextStream stream(&file);
    if (lineBreak)
        stream << "\r\n";
    // The stamp is 20 characters long, so indented entries line up with stamped ones.
    if (timeStamp)
        stream << now().toString("yyyy-MM-dd hh:mm:ss ");
    else if (indent)
        stream << QString(20, ' ');
    stream << text;
    stream.flush();
    file.close();
}
