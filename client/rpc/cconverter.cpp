#include "cconverter.h"

#include <QDataStream>
#include <QDateTime>
#include <QEasingCurve>
#include <QIODevice>
#include <QMultiHash>
#include <QMultiMap>
#include <QStringList>
#include <QTimeZone>
#include <QtEndian>

namespace {

static_assert(int(QDataStream::Qt_5_12) == 18, "the codec is pinned to data stream version 18");

void prepare(QDataStream &stream)
{
    stream.setVersion(18);
    stream.setByteOrder(QDataStream::BigEndian);
}

// Smallest number of bytes one element can take: a text is at least its
// 4-byte count, a variant at least its type id and null flag.
constexpr qint64 minimumTextSize = 4;
constexpr qint64 minimumVariantSize = 5;
constexpr qint64 minimumEntrySize = minimumTextSize + minimumVariantSize;
constexpr qint64 minimumRowSize = 4;

// Value types of QtCore read through Qt's own variant reader: fixed-size
// values, and texts or byte arrays, which Qt reads in bounded chunks, whose
// lengths are checked first. Easing curves are read here; every other type id
// (the GUI module's types, pictures, user types, unknown ids) makes the input
// unreadable. docs/parameter-codec.md lists them.
bool isPlainType(quint32 type)
{
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QUrl:
    case QMetaType::QUuid:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::ULong:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::SChar:
    case QMetaType::Nullptr:
    // Geometry values: fixed-size numbers.
    case QMetaType::QPoint:
    case QMetaType::QPointF:
    case QMetaType::QSize:
    case QMetaType::QSizeF:
    case QMetaType::QRect:
    case QMetaType::QRectF:
    case QMetaType::QLine:
    case QMetaType::QLineF:
    // A bit count and its bytes, a locale's name, patterns and their options.
    case QMetaType::QBitArray:
    case QMetaType::QLocale:
    case QMetaType::QRegExp:
    case QMetaType::QRegularExpression:
    // JSON and CBOR travel as their text or bytes, which Qt's parsers read
    // with their own nesting limits.
    case QMetaType::QJsonValue:
    case QMetaType::QJsonObject:
    case QMetaType::QJsonArray:
    case QMetaType::QJsonDocument:
    case QMetaType::QCborSimpleType:
    case QMetaType::QCborValue:
    case QMetaType::QCborArray:
    case QMetaType::QCborMap:
        return true;
    default:
        return false;
    }
}

class Reader
{
public:
    explicit Reader(const QByteArray &bytes)
        : stream(bytes)
    {
        prepare(stream);
    }

    bool ok() const { return stream.status() == QDataStream::Ok; }

    bool fail()
    {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }

    // Reads a count and checks that the bytes left can hold that many items.
    bool count(quint32 &value, qint64 minimumItemSize)
    {
        stream >> value;
        if (!ok())
            return false;
        if (qint64(value) * minimumItemSize > stream.device()->bytesAvailable())
            return fail();
        return true;
    }

    // Checks that the length in front of a text or byte array does not claim
    // more than is left, before Qt's reader makes room for it.
    bool lengthFits()
    {
        const qint64 position = stream.device()->pos();
        quint32 length = 0;
        stream >> length;
        if (!ok())
            return false;
        if (!stream.device()->seek(position))
            return fail();
        if (length != 0xffffffffu && qint64(length) > stream.device()->bytesAvailable())
            return fail();
        return true;
    }

    bool text(QString &value)
    {
        if (!lengthFits())
            return false;
        stream >> value;
        return ok();
    }

    // A map or hash of text keys; a repeated key keeps every entry, and
    // lookup gives the one read last.
    template<typename Entries, typename Result>
    bool keyed(Result &result, int depth)
    {
        quint32 size = 0;
        if (!count(size, minimumEntrySize))
            return false;
        Entries entries;
        for (quint32 i = 0; i < size; ++i) {
            QString key;
            QVariant value;
            if (!text(key) || !variant(value, depth))
                return false;
            entries.insert(key, value);
        }
        result = entries;
        return true;
    }

    bool map(QVariantMap &result, int depth) { return keyed<QMultiMap<QString, QVariant>>(result, depth); }
    bool hash(QVariantHash &result, int depth) { return keyed<QMultiHash<QString, QVariant>>(result, depth); }

    bool list(QVariantList &result, int depth)
    {
        quint32 size = 0;
        if (!count(size, minimumVariantSize))
            return false;
        result.reserve(int(size));
        for (quint32 i = 0; i < size; ++i) {
            QVariant value;
            if (!variant(value, depth))
                return false;
            result.append(value);
        }
        return true;
    }

    bool texts(QStringList &result)
    {
        quint32 size = 0;
        if (!count(size, minimumTextSize))
            return false;
        result.reserve(int(size));
        for (quint32 i = 0; i < size; ++i) {
            QString value;
            if (!text(value))
                return false;
            result.append(value);
        }
        return true;
    }

    bool byteArrays(QByteArrayList &result)
    {
        quint32 size = 0;
        if (!count(size, minimumTextSize))
            return false;
        result.reserve(int(size));
        for (quint32 i = 0; i < size; ++i) {
            QByteArray value;
            if (!lengthFits())
                return false;
            stream >> value;
            if (!ok())
                return false;
            result.append(value);
        }
        return true;
    }

    bool variant(QVariant &result, int depth)
    {
        if (depth > CConverter::maximumDepth)
            return fail();
        const qint64 start = stream.device()->pos();
        quint32 type = 0;
        qint8 isNull = 0;
        stream >> type >> isNull;
        if (!ok())
            return false;
        switch (type) {
        case QMetaType::UnknownType:
            result = QVariant();
            return true;
        case QMetaType::QVariantMap: {
            QVariantMap value;
            if (!map(value, depth + 1))
                return false;
            result = value;
            return true;
        }
        case QMetaType::QVariantHash: {
            QVariantHash value;
            if (!hash(value, depth + 1))
                return false;
            result = value;
            return true;
        }
        case QMetaType::QVariantList: {
            QVariantList value;
            if (!list(value, depth + 1))
                return false;
            result = value;
            return true;
        }
        case QMetaType::QStringList: {
            QStringList value;
            if (!texts(value))
                return false;
            result = value;
            return true;
        }
        case QMetaType::QByteArrayList: {
            QByteArrayList value;
            if (!byteArrays(value))
                return false;
            result = QVariant::fromValue(value);
            return true;
        }
        case QMetaType::QEasingCurve: {
            QEasingCurve value;
            if (!easingCurve(value))
                return false;
            result = value;
            return true;
        }
        default:
            if (!isPlainType(type))
                return fail();
            if (type == QMetaType::QBitArray && !bitsFit())
                return false;
            if (type == QMetaType::QDateTime && !zoneIsSafe())
                return fail();
            if ((type == QMetaType::QString || type == QMetaType::QByteArray || type == QMetaType::QUrl
                    || type == QMetaType::QLocale || type == QMetaType::QRegExp
                    || type == QMetaType::QRegularExpression || type == QMetaType::QJsonObject
                    || type == QMetaType::QJsonArray || type == QMetaType::QJsonDocument
                    || type == QMetaType::QCborValue || type == QMetaType::QCborArray
                    || type == QMetaType::QCborMap)
                && !lengthFits())
                return false;
            // Qt's reader keeps the null flag exactly as it was written.
            if (!stream.device()->seek(start))
                return fail();
            stream >> result;
            if (type == QMetaType::QDateTime && result.toDateTime().timeSpec() == Qt::TimeZone
                && !result.toDateTime().timeZone().isValid())
                return fail(); // a zone Qt could not make cannot be written again
            return ok();
        }
    }

    // An easing curve is written as its type, the address of its custom
    // function, and optionally period, amplitude and overshoot. The address
    // means nothing in another process and is never used: a curve with a
    // custom function, or of a type beyond the known ones, is unreadable.
    bool easingCurve(QEasingCurve &result)
    {
        quint8 type = 0;
        quint64 function = 0;
        bool hasConfig = false;
        stream >> type >> function >> hasConfig;
        if (!ok())
            return false;
        if (type >= QEasingCurve::Custom)
            return fail();
        result = QEasingCurve(QEasingCurve::Type(type));
        if (hasConfig) {
            double period = 0;
            double amplitude = 0;
            double overshoot = 0;
            stream >> period >> amplitude >> overshoot;
            if (!ok())
                return false;
            result.setPeriod(period);
            result.setAmplitude(amplitude);
            result.setOvershoot(overshoot);
        }
        return true;
    }

    // A bit array's count must fit the bytes left.
    bool bitsFit()
    {
        const qint64 position = stream.device()->pos();
        quint32 bits = 0;
        stream >> bits;
        if (!ok())
            return false;
        if (!stream.device()->seek(position))
            return fail();
        if ((qint64(bits) + 7) / 8 > stream.device()->bytesAvailable() - 4)
            return fail();
        return true;
    }

    // A date and time may name its time zone, which Qt looks up as a file
    // under the zone information folder. Only names of the zone database's
    // form are let through: letters, digits and "_+-/", no leading "/".
    bool zoneIsSafe()
    {
        qint64 day = 0;
        quint32 milliseconds = 0;
        qint8 spec = 0;
        stream >> day >> milliseconds >> spec;
        if (!ok())
            return false;
        if (spec != Qt::TimeZone)
            return true;
        QString zone;
        if (!text(zone))
            return false;
        if (zone == QLatin1String("OffsetFromUtc"))
            return true;
        if (zone.startsWith(QLatin1Char('/')))
            return false;
        for (const QChar c : qAsConst(zone)) {
            const ushort u = c.unicode();
            const bool allowed = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
                || u == '_' || u == '+' || u == '-' || u == '/';
            if (!allowed)
                return false;
        }
        return true;
    }

    bool rows(TRows &result)
    {
        quint32 size = 0;
        if (!count(size, minimumRowSize))
            return false;
        result.reserve(int(size));
        for (quint32 i = 0; i < size; ++i) {
            quint32 values = 0;
            if (!count(values, minimumVariantSize))
                return false;
            QVector<QVariant> row;
            row.reserve(int(values));
            for (quint32 j = 0; j < values; ++j) {
                QVariant value;
                if (!variant(value, 1))
                    return false;
                row.append(value);
            }
            result.append(row);
        }
        return true;
    }

private:
    QDataStream stream;
};

class Writer
{
public:
    explicit Writer(QByteArray *bytes)
        : stream(bytes, QIODevice::WriteOnly)
    {
        prepare(stream);
    }

    // Entries go out from the greatest key down, so that a reader that keeps
    // repeated keys finds the same value as the writer had.
    void map(const QVariantMap &value)
    {
        stream << quint32(value.size());
        auto it = value.constEnd();
        while (it != value.constBegin()) {
            --it;
            stream << it.key();
            variant(it.value());
        }
    }

    void variant(const QVariant &value)
    {
        switch (value.userType()) {
        case QMetaType::QVariantMap:
            stream << quint32(QMetaType::QVariantMap) << qint8(value.isNull());
            map(value.toMap());
            break;
        case QMetaType::QVariantList: {
            const QVariantList list = value.toList();
            stream << quint32(QMetaType::QVariantList) << qint8(value.isNull()) << quint32(list.size());
            for (const QVariant &item : list)
                variant(item);
            break;
        }
        case QMetaType::QEasingCurve:
            stream << quint32(QMetaType::QEasingCurve) << qint8(value.isNull());
            easingCurve(value.value<QEasingCurve>());
            break;
        default:
            stream << value;
            break;
        }
    }

    // Qt writes the address of the curve's function after its type, for the
    // standard curves too; it means nothing to the reader (which never uses
    // it) and would make equal values differ from run to run, so it goes out
    // as zero.
    void easingCurve(const QEasingCurve &curve)
    {
        constexpr int functionAt = 1;
        constexpr int functionSize = 8;
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        prepare(out);
        out << curve;
        if (bytes.size() >= functionAt + functionSize)
            bytes.replace(functionAt, functionSize, QByteArray(functionSize, '\0'));
        stream.writeRawData(bytes.constData(), bytes.size());
    }

    QDataStream stream;
};

} // namespace

int CConverter::integer(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return 0;
    return qFromBigEndian<qint32>(bytes.constData());
}

QUuid CConverter::uid(const QByteArray &bytes)
{
    const int end = bytes.indexOf('\0');
    return QUuid(QString::fromLatin1(end < 0 ? bytes : bytes.left(end)));
}

QByteArray CConverter::array(int value)
{
    QByteArray result(4, Qt::Uninitialized);
    qToBigEndian<qint32>(value, result.data());
    return result;
}

QByteArray CConverter::array(const QVariantMap &map)
{
    QByteArray result;
    Writer(&result).map(map);
    return result;
}

QByteArray CConverter::array(const TParams &list)
{
    QByteArray result;
    Writer writer(&result);
    writer.stream << quint32(list.size());
    for (const QVariantMap &map : list)
        writer.map(map);
    return result;
}

QVariantMap CConverter::parseParams(const QByteArray &bytes)
{
    QVariantMap result;
    Reader reader(bytes);
    if (!reader.map(result, 1))
        return {};
    return result;
}

TRows CConverter::data(const QByteArray &bytes)
{
    TRows result;
    Reader reader(bytes);
    if (!reader.rows(result))
        return {};
    return result;
}

TRows CConverter::parseData(const QByteArray &bytes)
{
    return data(bytes);
}
