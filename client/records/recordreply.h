#pragma once
#include "sheader.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QVariant>

// Reads the metadata of a select reply: a header part of "name:type" lines,
// "&", then a field part of one field name per line. The headers are replaced
// only when the header part holds a line feed, the fields only when the field
// part names at least two fields. Captions are the names translated in the
// given context.
void readSelectMetadata(
    const QByteArray &metadata, const char *context, QMap<int, SHeader> *headers, QStringList *fields);

// The text of a failed reply: its body as UTF-8 up to the first zero byte.
QString replyText(const QByteArray &data);

// The first cell of the first row of a reply body; invalid without one.
QVariant firstCell(const QByteArray &data);
