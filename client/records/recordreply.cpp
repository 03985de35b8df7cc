/*
 * Turns the raw bytes of a reply into column headers, field names, text or a single value.
 * Metadata passes through replyText first, so nothing after a zero byte is parsed.
 */
#include "recordreply.h"

#include "cconverter.h"

#include <QCoreApplication>

void readSelectMetadata(
    const QByteArray &metadata, const char *context, QMap<int, SHeader> *headers, QStringList *fields)
{
    const QString text = replyText(metadata);
    const QStringList parts = text.split(QLatin1Char('&'));
    const QString headerPart = parts.value(0);
    if (!headerPart.isEmpty() && headerPart.contains(QLatin1Char('\n'))) {
        QMap<int, SHeader> result;
        for (const QString &source : headerPart.split(QLatin1Char('\n'))) {
            QString line = source.trimmed();
            line.remove(QLatin1Char('\r'));
            if (line.isEmpty() || !line.contains(QLatin1Char(':')))
                continue;
            const QStringList pieces = line.split(QLatin1Char(':'));
            const QString name = pieces.at(0).trimmed();
            const QByteArray key = name.toUtf8();
            // The map's size is the next key, so skipped lines leave no gap: "id:Std", "junk",
            // "name:Std" give keys 0 and 1.
            result.insert(result.size(),
                SHeader(name, QCoreApplication::translate(context, key.constData()), pieces.at(1).trimmed()));
        }
        *headers = result;
    }
    if (parts.size() > 1) {
        // Trimming comes before the line feed test, so "id\n" counts as one name and leaves the
        // caller's fields alone, while "id\nname" replaces them.
        const QString fieldPart = parts.at(1).trimmed();
        if (!fieldPart.isEmpty() && fieldPart.contains(QLatin1Char('\n')))
            *fields = fieldPart.split(QLatin1Char('\n'));
    }
}

QString replyText(const QByteArray &data)
{
    const int zero = data.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? data : data.left(zero));
}

QVariant firstCell(const QByteArray &data)
{
    const TRows rows = CConverter::data(data);
    return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().first();
}
