#pragma once
#include <QByteArray>
#include <QMetaType>
#include <QUuid>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

// A list of parameter maps: what every "params" entry of a call carries.
typedef QVector<QVariantMap> TParams;
Q_DECLARE_METATYPE(TParams)

// Rows of values in the column order of a reply: the body of a data reply.
typedef QVector<QVector<QVariant>> TRows;

// The parameter codec. Every value that crosses a server connection is written
// and read here, in Qt's data stream format version 18, big-endian. Stateless:
// any thread may call it at any time.
//
// Readers never fail loudly: bad, truncated or hostile bytes give the empty
// value of the result. Every count read from the bytes is checked against what
// is left before anything is allocated for it, and nesting is bounded.
class CConverter
{
public:
    static int integer(const QByteArray &bytes);
    static QUuid uid(const QByteArray &bytes);

    static QByteArray array(int value);
    static QByteArray array(const QVariantMap &map);
    static QByteArray array(const TParams &list);

    static QVariantMap parseParams(const QByteArray &bytes);
    static TRows data(const QByteArray &bytes);
    static TRows parseData(const QByteArray &bytes);

    // Deepest nesting of maps and lists inside a variant that the readers accept.
    static constexpr int maximumDepth = 64;
};
