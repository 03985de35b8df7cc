/*
 * Checks the card number conversions, the saved card order preference and the job lists built from
 * card-encoding settings against fixed expected values. Qt Test runs a method once for each row of
 * its _data method, so the names and types in QFETCH must match the columns declared there. The
 * text conversions share one test method that finds the function under test by name. Job lists are
 * copied into plain maps before they are compared. The preference test overwrites and removes
 * settings.ini in the current directory.
 */
#include "tst_cardnumbers.h"

#include "cardnumbers.h"
#include "cardtestsettings.h"
#include "ccardoperations.h"

#include <QFile>
#include <QMap>
#include <QTest>

namespace {

using Conversion = QString (*)(const QString &);

// Lets a data row name its function as text, so the rows need no metatype for a function pointer.
// A new conversion has to be entered here before a row can use it.
const QMap<QString, Conversion> &conversionsByName()
{
    static const QMap<QString, Conversion> table {
        {"rfidDecimal", &CardNumbers::rfidDecimal},
        {"hexToInt", &CardNumbers::hexToInt},
        {"intToHex", &CardNumbers::intToHex},
        {"validate", &CardNumbers::validate},
        {"cardHexRevers", &CardNumbers::cardHexRevers},
        {"cardRevers", &CardNumbers::cardRevers},
    };
    return table;
}

// The same 64 set bits as hexadecimal and as unsigned decimal text; read as a signed number they
// are -1.
const QString sixteenF = QStringLiteral("FFFFFFFFFFFFFFFF");
const QString maxUnsigned = QStringLiteral("18446744073709551615");
using CardTest::bothSchemes;

// A job as a plain map, its "allowTypes" checked to be a list of ints and
// written as a list of variants.
QVariantMap comparable(const QVariantHash &job)
{
    QVariantMap map;
    for (auto it = job.constBegin(); it != job.constEnd(); ++it)
        map.insert(it.key(), it.value());
    if (map.contains("allowTypes")) {
        const QVariant types = map.value("allowTypes");
        // value() would quietly give an empty list for a wrong type. The one-entry map returned
        // instead equals no expected job, so the mismatch shows up in the caller's comparison.
        if (types.userType() != qMetaTypeId<QList<int>>())
            return {{"allowTypes", "not a list of ints"}};
        QVariantList list;
        for (int type : types.value<QList<int>>())
            list.append(type);
        map.insert("allowTypes", list);
    }
    return map;
}

// The job expected for one enabled scheme. An invalid sector still leaves the "sector" key in the
// map, so a job lacking that key altogether does not compare equal.
QVariantMap schemeJob(int vendor, int mode, const QVariant &sector, const QVariantList &types,
    const QByteArray &seed = CardTest::seedBytes())
{
    return {{"vendor", vendor}, {"auth", 1}, {"mode", mode}, {"sector", sector}, {"seed", seed},
        {"allowTypes", types}};
}

// The job expected whenever encryption does not apply: mode 0 whatever mode was asked for, and no
// vendor, sector or seed key.
const QVariantMap plainRead {{"allowTypes", QVariantList {0, 1, 2, 3}}, {"mode", 0}, {"auth", 0}};

} // namespace

void TestCardNumbers::conversions_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("rfidDecimal FF") << "rfidDecimal" << "FF" << "255";
    QTest::newRow("rfidDecimal ABC") << "rfidDecimal" << "ABC" << "2748";
    QTest::newRow("rfidDecimal lower case") << "rfidDecimal" << "abc" << "2748";
    // The result is signed here: 64 set bits give -1, while hexToInt below gives
    // 18446744073709551615 for the same digits.
    QTest::newRow("rfidDecimal sixteen F") << "rfidDecimal" << sixteenF << "-1";
    QTest::newRow("rfidDecimal empty") << "rfidDecimal" << "" << "0";
    QTest::newRow("rfidDecimal separators skipped") << "rfidDecimal" << "ff:ff" << "65535";
    // An odd digit count is filled up with a zero in front: the 17 digits become 01 23 45 67 89 AB
    // CD EF 01, and the ninth byte is left out, which leaves 0x0123456789ABCDEF.
    QTest::newRow("rfidDecimal longer reads the first 8 bytes")
        << "rfidDecimal" << "123456789ABCDEF01" << "81985529216486895";

    QTest::newRow("hexToInt sixteen F") << "hexToInt" << sixteenF << maxUnsigned;
    QTest::newRow("hexToInt empty") << "hexToInt" << "" << "0";
    QTest::newRow("hexToInt ABC") << "hexToInt" << "ABC" << "2748";
    QTest::newRow("hexToInt largest signed") << "hexToInt" << "7FFFFFFFFFFFFFFF" << "9223372036854775807";
    QTest::newRow("hexToInt too few digits after skipping") << "hexToInt" << "zz" << "0";

    // Zero and text that is no number both give empty text, so a caller cannot tell them apart by
    // the result.
    QTest::newRow("intToHex 0") << "intToHex" << "0" << "";
    QTest::newRow("intToHex no number") << "intToHex" << "abc" << "";
    QTest::newRow("intToHex all bits") << "intToHex" << maxUnsigned << sixteenF;
    QTest::newRow("intToHex all bits with a space is no number") << "intToHex" << " " + maxUnsigned << "";
    QTest::newRow("intToHex 15") << "intToHex" << "15" << "F";
    QTest::newRow("intToHex 255") << "intToHex" << "255" << "FF";
    QTest::newRow("intToHex 4096") << "intToHex" << "4096" << "1000";
    QTest::newRow("intToHex -1") << "intToHex" << "-1" << sixteenF;

    QTest::newRow("validate spaces") << "validate" << " 42 " << "42";
    QTest::newRow("validate plus sign") << "validate" << "+7" << "7";
    // A negative number comes back as the unsigned value of the same 64 bits, so -1 turns into
    // 2^64 - 1.
    QTest::newRow("validate -1") << "validate" << "-1" << maxUnsigned;
    QTest::newRow("validate no number") << "validate" << "x" << "0";
    QTest::newRow("validate all bits") << "validate" << maxUnsigned << maxUnsigned;
    // This is 2^64, one more than the largest value accepted in the row above; it gives 0, as text
    // without a number does.
    QTest::newRow("validate beyond signed 64 bits") << "validate" << "18446744073709551616" << "0";
    QTest::newRow("validate twenty digits") << "validate" << "99999999999999999999" << "0";

    QTest::newRow("cardHexRevers AB") << "cardHexRevers" << "AB" << "AB";
    QTest::newRow("cardHexRevers A") << "cardHexRevers" << "A" << "A";
    QTest::newRow("cardHexRevers empty") << "cardHexRevers" << "" << "";
    // Digits move in pairs taken from the end: A1 B2 C3 becomes C3 B2 A1. With ABCDE the pairs are
    // DE and BC, and the A left over is dropped, although a lone A is kept.
    QTest::newRow("cardHexRevers even") << "cardHexRevers" << "A1B2C3" << "C3B2A1";
    QTest::newRow("cardHexRevers odd drops the first") << "cardHexRevers" << "ABCDE" << "DEBC";

    QTest::newRow("cardRevers empty") << "cardRevers" << "" << "";
    QTest::newRow("cardRevers 1") << "cardRevers" << "1" << "1";
    QTest::newRow("cardRevers -1") << "cardRevers" << "-1" << "-1";
    QTest::newRow("cardRevers 0") << "cardRevers" << "0" << "0";
    QTest::newRow("cardRevers no number") << "cardRevers" << "abc" << "0";
    // 256 is the bytes 01 00, reversed 00 01, which is 1. The zero byte is lost in the number, so
    // reversing a second time does not bring 256 back. In the next row 0x12345678 becomes
    // 0x78563412.
    QTest::newRow("cardRevers 256") << "cardRevers" << "256" << "1";
    QTest::newRow("cardRevers 4 bytes") << "cardRevers" << "305419896" << "2018915346";
    QTest::newRow("cardRevers 7 bytes") << "cardRevers" << "1304207254380160" << "36132273152303620";
}

void TestCardNumbers::conversions()
{
    QFETCH(QString, function);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    // value() gives a null pointer for an unknown name, and the next line would call it.
    QVERIFY(conversionsByName().contains(function));
    QCOMPARE(conversionsByName().value(function)(input), expected);
}

void TestCardNumbers::rfid_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("vendor");
    // The low 24 bits are the code and the 16 bits above them the vendor. 4294967295 is 32 set
    // bits: 24 fill the code (16777215) and the remaining 8 give vendor 255.
    QTest::newRow("32 bits") << "4294967295" << 16777215 << 255;
    QTest::newRow("40 bits") << "1099511627775" << 16777215 << 65535;
    QTest::newRow("bits above 40 ignored") << "1099511627776" << 0 << 0;
    // 7 * 16777216 + 123456 = 117563968, which splits back into vendor 7 and code 123456.
    QTest::newRow("code and vendor") << QString::number((7LL << 24) | 123456) << 123456 << 7;
    QTest::newRow("spaces") << " 42 " << 42 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
    QTest::newRow("no number") << "12a" << 0 << 0;
    QTest::newRow("-1") << "-1" << 16777215 << 65535;
}

void TestCardNumbers::rfid()
{
    QFETCH(QString, input);
    QFETCH(int, code);
    QFETCH(int, vendor);
    const QVariantMap result = CardNumbers::rfid(input);
    QCOMPARE(result.size(), 2);
    // toInt() would also convert text or a wider number, so the stored type is checked separately.
    QCOMPARE(result.value("code").userType(), int(QMetaType::Int));
    QCOMPARE(result.value("code").toInt(), code);
    QCOMPARE(result.value("vendor").toInt(), vendor);
}

void TestCardNumbers::cardReversPreference()
{
    // A file left by an earlier run that failed halfway would hide the default, which is off when
    // there is no file.
    QFile::remove("settings.ini");
    QVERIFY(!CardNumbers::cardReversPreference());
    CardNumbers::setCardReversPreference(true);
    QVERIFY(CardNumbers::cardReversPreference());
    QFile file("settings.ini");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Reading through a separate QFile shows that the setter has written to disk by the time it
    // returns.
    QVERIFY2(file.readAll().contains("card_revers=true"), "the key stands at the top level of settings.ini");
    file.close();
    CardNumbers::setCardReversPreference(false);
    QVERIFY(!CardNumbers::cardReversPreference());

    // Content that is no valid settings file must read as off. The open works only because the
    // file was closed above, as QFile refuses to open twice.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("\x01\x02 not = an [ini\n");
    file.close();
    QVERIFY(!CardNumbers::cardReversPreference());
    QFile::remove("settings.ini");
}

void TestCardNumbers::listCardParams_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QVariantList>("expected");

    QTest::newRow("no settings") << 0 << QVariantMap() << QVariantList {plainRead};
    QVariantMap noSsid = bothSchemes();
    noSsid.remove("ssid");
    QTest::newRow("no ssid: plain read even for a write") << 1 << noSsid << QVariantList {plainRead};
    QVariantMap encryptionOff = bothSchemes();
    encryptionOff.insert("enable_encription", false);
    QTest::newRow("encryption off: plain read for a clear") << 2 << encryptionOff << QVariantList {plainRead};
    QVariantMap noEncryptionKey = bothSchemes();
    noEncryptionKey.remove("enable_encription");
    QTest::newRow("no encryption key") << 1 << noEncryptionKey << QVariantList {plainRead};

    // Both schemes give one job each, and the order counts because the lists are compared element
    // by element.
    QTest::newRow("two schemes, scheme 0 first")
        << 1 << bothSchemes()
        << QVariantList {schemeJob(0, 1, 1, {0, 2, 3}), schemeJob(1, 1, 2, {1})};

    QVariantMap firstOnly = bothSchemes();
    firstOnly.insert("enable_hiksvision", false);
    firstOnly.insert("cell_tessarin", 5);
    QTest::newRow("first scheme, clear") << 2 << firstOnly << QVariantList {schemeJob(0, 2, 5, {0, 2, 3})};

    QVariantMap secondOnly = bothSchemes();
    secondOnly.insert("enable_tessarin", false);
    // Without its cell setting the scheme still gets a job, with an invalid sector in place of a
    // number.
    secondOnly.remove("cell_hikvision");
    secondOnly.insert("ssid", "0a-1b-2c");
    QTest::newRow("second scheme without sector, ssid separators skipped")
        << 0 << secondOnly << QVariantList {schemeJob(1, 0, QVariant(), {1}, QByteArray::fromHex("0a1b2c"))};

    // One scheme is switched off and the other has no key at all; both count as disabled. With
    // encryption on this gives an empty list, not the plain read used when encryption is off.
    QVariantMap noScheme = bothSchemes();
    noScheme.insert("enable_tessarin", false);
    noScheme.remove("enable_hiksvision");
    QTest::newRow("encryption on, no scheme") << 1 << noScheme << QVariantList();
}

void TestCardNumbers::listCardParams()
{
    QFETCH(int, mode);
    QFETCH(QVariantMap, settings);
    QFETCH(QVariantList, expected);
    const QList<QVariantHash *> jobs = CCardOperations::listCardParams(uchar(mode), settings);
    QVariantList actual;
    for (QVariantHash *job : jobs)
        actual.append(comparable(*job));
    // The jobs belong to the caller. They are freed before QCOMPARE, which returns from the method
    // on a mismatch and would leak them.
    qDeleteAll(jobs);
    QCOMPARE(actual, expected);
}

