/*
 * Converts card numbers between their text forms by way of a 64-bit value. Decimal input goes
 * through parseDecimal and hexadecimal input through bytesFromHex; the result is then printed as
 * signed or unsigned, and the functions differ in which they choose. The reversal preference is
 * kept in a settings file, apart from the conversions, which do not consult it.
 */
#include "cardnumbers.h"

#include <QSettings>
#include <QtEndian>

namespace CardNumbers {
namespace {

// Too large for the signed parser, which would turn it into 0, so intToHex and validate compare
// with it first.
const QString allBitsSet = QStringLiteral("18446744073709551615");

qint64 parseDecimal(const QString &value)
{
    bool ok = false;
    const qint64 parsed = value.trimmed().toLongLong(&ok, 10);
    return ok ? parsed : 0;
}

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

} // namespace

QByteArray bytesFromHex(const QString &value)
{
    QByteArray digits;
    digits.reserve(value.size() + 1);
    for (QChar c : value) {
        if (isHexDigit(c))
            digits.append(char(c.unicode()));
    }
    // "ABC" becomes "0ABC" and so the bytes 0A BC.
    if (digits.size() % 2)
        digits.prepend('0');
    return QByteArray::fromHex(digits);
}

namespace {

// Needs at least eight bytes and reads only the first eight; callers pad or check before.
quint64 bigEndian64(const QByteArray &bytes)
{
    return qFromBigEndian<quint64>(bytes.constData());
}

QString hex64(quint64 value)
{
    return QString::number(value, 16).rightJustified(16, QLatin1Char('0'));
}

QString settingsFile()
{
    return QStringLiteral("settings.ini");
}

const QString cardReversKey = QStringLiteral("card_revers");

} // namespace

// 16777221 is 0x1000005, which gives code 5 and vendor 1. Bits above 39 are dropped.
QVariantMap rfid(const QString &value)
{
    const quint64 number = quint64(parseDecimal(value));
    return {{QStringLiteral("code"), int(number & 0xFFFFFF)}, {QStringLiteral("vendor"), int((number >> 24) & 0xFFFF)}};
}

QString rfidDecimal(const QString &value)
{
    QByteArray bytes = bytesFromHex(value);
    if (bytes.size() < 8)
        bytes.prepend(QByteArray(8 - bytes.size(), '\0'));
    return QString::number(qint64(bigEndian64(bytes)));
}

QString cardHexRevers(const QString &value)
{
    if (value.size() <= 2)
        return value;
    QString reversed;
    reversed.reserve(value.size());
    for (int start = value.size() - 2; start >= 0; start -= 2)
        reversed += value.midRef(start, 2);
    return reversed;
}

// Zero bytes at the front are removed before the reversal, or they would end up as low bytes of
// the result. 256 is 0100 after the removal, 0001 reversed, and gives 1. For 0 no digits remain,
// and the padding restores it. The result is signed, so a reversed top bit gives a negative
// number.
QString cardRevers(const QString &value)
{
    if (value.isEmpty())
        return value;
    QString digits = hex64(quint64(parseDecimal(value)));
    while (digits.startsWith(QLatin1String("00")))
        digits.remove(0, 2);
    digits = cardHexRevers(digits).rightJustified(16, QLatin1Char('0'));
    return QString::number(qint64(bigEndian64(bytesFromHex(digits))));
}

// "-1" wraps to sixteen F, the same as the unsigned maximum.
QString intToHex(const QString &value)
{
    const quint64 number = value == allBitsSet ? ~quint64(0) : quint64(parseDecimal(value));
    if (number == 0)
        return QString();
    return QString::number(number, 16).toUpper();
}

QString hexToInt(const QString &value)
{
    if (value.isEmpty())
        return QStringLiteral("0");
    const QByteArray bytes = bytesFromHex(value.rightJustified(16, QLatin1Char('0')));
    // Padding counts characters, not digits, so text with several other characters in it can end
    // up short of eight bytes and gives 0.
    if (bytes.size() < 8)
        return QStringLiteral("0");
    return QString::number(bigEndian64(bytes));
}

QString validate(const QString &value)
{
    if (value == allBitsSet)
        return value;
    return QString::number(quint64(parseDecimal(value)));
}

bool cardReversPreference()
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    return settings.value(cardReversKey, false).toBool();
}

// The value reaches the file at the latest when the local settings object is destroyed, so a later
// cardReversPreference call sees it.
void setCardReversPreference(bool value)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(cardReversKey, value);
}

} // namespace CardNumbers
