/*
 * Compares, hashes and calculates with the values of the report model. Comparison first sorts both
 * values into a few kinds, and the pair of kinds decides whether they are compared as integers,
 * reals, points in time or texts. The arithmetic helpers do not depend on the comparison and clamp
 * where the plain operators would overflow.
 */
#include "reportvalue.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTime>

#include <cmath>
#include <limits>

namespace {

enum class Kind { None, Integer, Real, Temporal, Other };

Kind kindOf(const QVariant &value)
{
    if (!value.isValid())
        return Kind::None;
    switch (value.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Kind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return Kind::Real;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return Kind::Temporal;
    default:
        return Kind::Other;
    }
}

template<typename T>
int threeWay(const T &left, const T &right)
{
    // Uses nothing but <, so a NaN, which is neither less nor greater, compares as 0 with every
    // number.
    return left < right ? -1 : (right < left ? 1 : 0);
}

int compareTemporal(const QVariant &left, const QVariant &right)
{
    const int leftType = left.userType();
    if (leftType == right.userType()) {
        if (leftType == QMetaType::QDate)
            return threeWay(left.toDate(), right.toDate());
        if (leftType == QMetaType::QTime)
            return threeWay(left.toTime(), right.toTime());
    }
    // Mixed temporal types meet as date-times; a date then counts as the start of its day.
    return threeWay(left.toDateTime(), right.toDateTime());
}

} // namespace

bool isReportNumber(const QVariant &value)
{
    const Kind kind = kindOf(value);
    return kind == Kind::Integer || kind == Kind::Real;
}

int compareReportValues(const QVariant &left, const QVariant &right)
{
    const Kind leftKind = kindOf(left);
    const Kind rightKind = kindOf(right);
    // No value on the left against some value gives 0 - 1 = -1, the reverse gives 1, and two
    // missing values give 0.
    if (leftKind == Kind::None || rightKind == Kind::None)
        return int(leftKind != Kind::None) - int(rightKind != Kind::None);
    // Two integers are compared as 64-bit values, since a double cannot tell neighbouring integers
    // beyond 2^53 apart. An integer against a real goes through double below.
    if (leftKind == Kind::Integer && rightKind == Kind::Integer)
        return threeWay(left.toLongLong(), right.toLongLong());
    if (isReportNumber(left) && isReportNumber(right))
        return threeWay(left.toDouble(), right.toDouble());
    if (leftKind == Kind::Temporal && rightKind == Kind::Temporal)
        return compareTemporal(left, right);
    // A number against a text also ends here, so 10 comes before "9", because "1" precedes "9".
    // The outer threeWay() reduces the result to -1, 0 or 1.
    return threeWay(left.toString().compare(right.toString(), Qt::CaseInsensitive), 0);
}

uint qHash(const QVariant &value, uint seed)
{
    switch (value.userType()) {
    case QMetaType::Bool:
        return ::qHash(value.toBool() ? 1 : 0, seed);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ::qHash(value.toLongLong(), seed);
    case QMetaType::Double:
    case QMetaType::Float:
        return ::qHash(value.toDouble(), seed);
    case QMetaType::QString:
        return ::qHash(value.toString(), seed);
    case QMetaType::QDate:
        return ::qHash(value.toDate(), seed);
    case QMetaType::QTime:
        return ::qHash(value.toTime(), seed);
    case QMetaType::QDateTime:
        return ::qHash(value.toDateTime(), seed);
    default:
        // Values of the remaining kinds all share one hash, so a hash table tells them apart by
        // equality alone.
        return ~0u;
    }
}

qint64 saturatingAdd(qint64 left, qint64 right)
{
    qint64 sum = 0;
    if (!__builtin_add_overflow(left, right, &sum))
        return sum;
    // A sum can overflow only when both operands have the same sign, so the sign of one tells
    // which end was passed: the maximum plus 1 stays at the maximum.
    return right > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

qint64 saturatingMultiply(qint64 left, qint64 right)
{
    qint64 product = 0;
    if (!__builtin_mul_overflow(left, right, &product))
        return product;
    // An overflowing product has no zero operand, so the signs decide: 2^62 * 4 gives the maximum,
    // 2^62 * -4 the minimum.
    return (left < 0) != (right < 0) ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

qint64 saturatingRound(double number)
{
    if (std::isnan(number))
        return 0;
    // 2^63: the first real above the range; every real below it and at least -2^63 rounds into it.
    const double limit = 9223372036854775808.0;
    // std::round takes halves away from zero: 2.5 gives 3 and -2.5 gives -3. The limits are tested
    // before the cast, because converting a real outside the range is undefined.
    const double rounded = std::round(number);
    if (rounded >= limit)
        return std::numeric_limits<qint64>::max();
    if (rounded < -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(rounded);
}
