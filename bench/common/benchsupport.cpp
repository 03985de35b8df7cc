#include "benchsupport.h"

#include <QFile>
#include <QList>
#include <QString>

#include <cstdio>

namespace {

void quietLog(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

namespace BenchSupport {

qint64 statusKilobytes(const char *field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

void installQuietLog()
{
    qInstallMessageHandler(quietLog);
}

} // namespace BenchSupport
