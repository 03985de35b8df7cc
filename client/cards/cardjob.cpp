/*
 * Reads, fails and prints card jobs, which are hashes of named values.
 */
#include "cardjob.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>

// A value that is present but not convertible gives 0, not `fallback`.
int cardJobInt(const QVariantHash &job, const char *key, int fallback)
{
    const auto it = job.constFind(QLatin1String(key));
    return it == job.cend() ? fallback : it->toInt();
}

void failCardJob(QVariantHash &job, CardJobError error)
{
    job.insert(QStringLiteral("uid"), QByteArray());
    job.insert(QStringLiteral("error"), int(error));
}

QString cardJobLogText(const QVariantHash &job)
{
    // Names are matched exactly and every other value is printed in full, so a new secret entry of
    // a job must be added here.
    static const QStringList secretKeys = {QStringLiteral("seed"), QStringLiteral("keyAES"), QStringLiteral("keyA"),
                                           QStringLiteral("keyB")};
    QStringList keys = job.keys();
    // The hash has no defined order; sorting keeps log lines comparable.
    std::sort(keys.begin(), keys.end());
    QStringList entries;
    for (const QString &key : qAsConst(keys)) {
        QString value;
        if (secretKeys.contains(key)) {
            value = QStringLiteral("(set)");
        } else {
            QDebug(&value).nospace() << job.value(key);
        }
        entries << key + QLatin1String(": ") + value;
    }
    return QLatin1Char('{') + entries.join(QLatin1String(", ")) + QLatin1Char('}');
}
