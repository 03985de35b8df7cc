#pragma once
#include <QString>
#include <QVariantMap>

// The forms in which an access card number is typed, read from the reader
// and shown: decimal, hexadecimal, a 24-bit code with a 16-bit vendor part,
// and the number with its bytes in reverse order. Pure text conversions that
// never fail: decimal text that is no signed 64-bit number counts as 0, and
// characters of hexadecimal text that are no hex digits are skipped.
namespace CardNumbers {

// {"code": bits 0..23, "vendor": bits 24..39} of a decimal number.
QVariantMap rfid(const QString &value);
// A hexadecimal number as signed 64-bit decimal ("FF" 255, sixteen "F" -1).
QString rfidDecimal(const QString &value);
// Hex text with the order of its two-character pairs reversed; text of odd
// length loses its first character ("ABCDE" gives "DEBC").
QString cardHexRevers(const QString &value);
// A decimal number with the order of its significant bytes reversed.
QString cardRevers(const QString &value);
// A decimal number as upper-case hexadecimal without leading zeros; 0 gives
// the empty text.
QString intToHex(const QString &value);
// A hexadecimal number as unsigned 64-bit decimal.
QString hexToInt(const QString &value);
// A decimal number as unsigned 64-bit decimal (-1 gives 18446744073709551615).
QString validate(const QString &value);

// Pairs of hex digits (either case) as bytes, other characters skipped; an
// odd count of digits makes the first digit a byte of its own.
QByteArray bytesFromHex(const QString &value);

// The operator's preference "card_revers" in "settings.ini" of the working
// directory; false when absent. A failed write is not reported.
bool cardReversPreference();
void setCardReversPreference(bool value);

} // namespace CardNumbers
