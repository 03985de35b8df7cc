#pragma once
#include "filepicker.h"
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class CRpcServer;

// What the page helpers of the object provider compute, without a window,
// a dialog or a hub.

// The decoded path of the URL (parsed leniently) with every "/" removed.
QString urlPath(const QString &url);

// Rows built from JSON: an array element gives its items, an object element
// the values under the names in order (an absent name: an empty value),
// anything else an empty row; written as the parameter codec's table of rows.
QByteArray byteArrayFromJson(const QJsonArray &array, const QJsonArray &names = QJsonArray());

// The page-relative icon of a section: its own when the compiled-in
// resources hold one, otherwise the activity icon.
QString sectionIcon(const QString &section);

// One row of the activity journal's operation table.
struct SActivityOperation
{
    QString icon; // relative to the page
    const char *context = nullptr; // translation context of the text
    const char *text = nullptr; // translation key
    QColor color;
};
SActivityOperation activityOperation(int operation);

// A server entry of `serversArray`: id, name, "address:port" and the state
// (2 session active, 1 in use, 0 not in use).
QJsonObject serverEntry(const CRpcServer &server);

// The file name that `saveJson` suggests at that moment.
QString suggestedJsonName(const QDateTime &now);

