/*
 * Checks how card keys are derived from a card's UID, ATQA and SAK plus a seed, and how the
 * secrets behind them are loaded. A helper builds a target, lets nfc_get() fill its CardInfo, and
 * both go to the createKey() overloads: one returns key A and key B of a sector, the other a
 * single AES key. Data-driven slots compare the results with a vector file, which is itself
 * compared with the output of its script, and check that a refused job returns 1. The last slot
 * redirects the system settings to a temporary directory before it writes and loads them.
 */
#include "cardinfo.h"
#include "cardkeys.h"
#include "ccardkeysettings.h"
#include "fakecards.h"

#include <QtTest>

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Keeps the target and the CardInfo read from it together, since both are passed to
// derivationBlock() and createKey() and have to describe the same card.
struct Card
{
    nfc_target target;
    CardInfo info;
};

// All three texts are hexadecimal: "0044" becomes 0x0044. toUInt() gives 0 for text it can't
// parse, so a mistyped ATQA or SAK would show up as a wrong key and not as an error here.
Card card(const QString &uid, const QString &atqa, const QString &sak)
{
    Card result{makeTarget(QByteArray::fromHex(uid.toLatin1()), quint16(atqa.toUInt(nullptr, 16)),
                           quint8(sak.toUInt(nullptr, 16))), CardInfo()};
    // CardInfo starts empty and is filled from the finished target, so this has to follow
    // makeTarget().
    nfc_get(result.target, result.info);
    return result;
}

QByteArray hex(const QString &text)
{
    return QByteArray::fromHex(text.toLatin1());
}

} // namespace

// Key derivation against vectors computed by the openssl command
// (derivation-vectors.sh), the failures of each scheme and the settings that
// hold the scheme's secrets.
class TestCardKeys : public QObject
{
    Q_OBJECT

private slots:
    void derivationBlock_data();
    void derivationBlock();
    void committedVectorsMatchTheScript();
    void goldenVectors_data();
    void goldenVectors();
    void anotherSectorChangesOnlyClassicKeys();
    void failures_data();
    void failures();
    void jobKeysAreTakenAsGiven();
    void settingsReplaceTheBuiltInKeys();
};

// The block has 16 bytes for each UID length; what the UID leaves free is filled by starting over.
// For 7 bytes: 7 UID bytes, the middle byte ee, ATQA 00 04 and SAK 08 make 11, so five UID bytes,
// b0 to b4, follow.
void TestCardKeys::derivationBlock_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<int>("middle");
    QTest::addColumn<QString>("block");
    // U0 U1 U2 U3 N A1 A2 S, twice.
    QTest::newRow("4-byte UID") << "a1a2a3a4" << 0x05 << "a1a2a3a4050004" "08a1a2a3a4050004" "08";
    // U0..U6, the middle byte, A1, A2, S, U0..U4.
    QTest::newRow("7-byte UID") << "b0b1b2b3b4b5b6" << 0xee << "b0b1b2b3b4b5b6ee000408b0b1b2b3b4";
    // U0..U9, the middle byte, A1, A2, S, U0 U1.
    QTest::newRow("10-byte UID") << "c0c1c2c3c4c5c6c7c8c9" << 0x01 << "c0c1c2c3c4c5c6c7c8c9010004" "08c0c1";
}

void TestCardKeys::derivationBlock()
{
    QFETCH(QString, uid);
    QFETCH(int, middle);
    QFETCH(QString, block);
    const Card c = card(uid, "0004", "08");
    // The leading :: is required: inside this slot the plain name means the slot itself, which
    // hides the free function under test.
    QCOMPARE(::derivationBlock(c.target, c.info, quint8(middle)).toHex(), block.toLatin1());
}

// Guards against the vector file and its script drifting apart. Without this check an edit to one
// of them could go unnoticed, as goldenVectors() reads just the file.
void TestCardKeys::committedVectorsMatchTheScript()
{
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        QSKIP("the openssl command is not installed");
    QProcess script;
    script.start(QStringLiteral("bash"), {QStringLiteral(CARD_VECTORS_SCRIPT)});
    // False after 30 seconds, but also when bash can't be started. The exit code is meaningful
    // only once the process has finished.
    QVERIFY(script.waitForFinished(30000));
    QCOMPARE(script.exitCode(), 0);
    // Opened without QIODevice::Text, unlike in goldenVectors_data(), so that line ends are
    // compared byte for byte as well.
    QFile file(QStringLiteral(CARD_VECTORS_FILE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(script.readAllStandardOutput(), file.readAll());
}

void TestCardKeys::goldenVectors_data()
{
    QTest::addColumn<QStringList>("fields");
    QFile file(QStringLiteral(CARD_VECTORS_FILE));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    int line = 0;
    while (!file.atEnd()) {
        const QStringList fields = QString::fromLatin1(file.readLine()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ++line;
        // A row takes the whole field list, since the number and meaning of the fields depend on
        // the first one. The row name uses fields 0 and 1, so a vector line needs at least two.
        if (!fields.isEmpty())
            QTest::addRow("line %d %s %s", line, qPrintable(fields.at(0)), qPrintable(fields.at(1))) << fields;
    }
    // A lower bound on the lines read: an empty or cut-off file fails here instead of passing with
    // hardly a vector tested.
    QVERIFY(line >= 10);
}

// The first field selects the layout of the rest. "aes": UID, ATQA, SAK, seed, key. "classic":
// UID, ATQA, SAK, sector, seed, key A, key B. The third kind: UID, sector, key A, key B, with ATQA
// and SAK fixed here. An unknown kind fails at the comparison in the last branch.
void TestCardKeys::goldenVectors()
{
    QFETCH(QStringList, fields);
    // readLine() keeps the line end, which would stay attached to the last field and break the
    // comparison of the last key.
    for (QString &field : fields)
        field = field.trimmed();
    const CCardKeySettings keys;
    const QString &kind = fields.at(0);
    if (kind == QLatin1String("aes")) {
        const Card c = card(fields.at(1), fields.at(2), fields.at(3));
        QByteArray key;
        QCOMPARE(createKey(c.target, c.info, key, hex(fields.at(4)), {{"vendor", 0}}), 0);
        QCOMPARE(key.toHex(), fields.at(5).toLatin1());
    } else if (kind == QLatin1String("classic")) {
        const Card c = card(fields.at(1), fields.at(2), fields.at(3));
        QByteArray keyA;
        QByteArray keyB;
        // The job is empty, so these vectors also show that a missing "vendor" selects the same
        // scheme as vendor 0. The sector field is decimal, unlike the hexadecimal fields around
        // it.
        QCOMPARE(createKey(c.target, c.info, keyA, keyB, quint8(fields.at(4).toInt()), hex(fields.at(5)), {}, keys), 0);
        QCOMPARE(keyA.toHex(), fields.at(6).toLatin1());
        QCOMPARE(keyB.toHex(), fields.at(7).toLatin1());
    } else {
        QCOMPARE(kind, QStringLiteral("hikvision"));
        const Card c = card(fields.at(1), "0004", "08");
        QByteArray keyA;
        QByteArray keyB;
        QCOMPARE(createKey(c.target, c.info, keyA, keyB, quint8(fields.at(2).toInt()), keys.seed(), {{"vendor", 1}}, keys), 0);
        QCOMPARE(keyA.toHex(), fields.at(3).toLatin1());
        QCOMPARE(keyB.toHex(), fields.at(4).toLatin1());
    }
}

void TestCardKeys::anotherSectorChangesOnlyClassicKeys()
{
    const CCardKeySettings keys;
    const Card c = card("3a4b5c6d", "0004", "08");
    QByteArray a1, b1, a2, b2, aes1, aes2;
    QCOMPARE(createKey(c.target, c.info, a1, b1, 1, keys.seed(), {}, keys), 0);
    QCOMPARE(createKey(c.target, c.info, a2, b2, 2, keys.seed(), {}, keys), 0);
    QVERIFY(a1 != a2);
    QVERIFY(b1 != b2);
    // This overload has no sector parameter, so a sector could only get in through the job. The
    // two jobs differ in nothing else, and the equal keys show that the entry has no influence.
    QCOMPARE(createKey(c.target, c.info, aes1, keys.seed(), {{"sector", 1}}), 0);
    QCOMPARE(createKey(c.target, c.info, aes2, keys.seed(), {{"sector", 2}}), 0);
    QCOMPARE(aes1, aes2);
    // Another reader selecting the same card derives the same keys.
    const Card again = card("3a4b5c6d", "0004", "08");
    QByteArray a3, b3;
    QCOMPARE(createKey(again.target, again.info, a3, b3, 1, keys.seed(), {}, keys), 0);
    QCOMPARE(a3, a1);
    QCOMPARE(b3, b1);
}

// The last column picks the createKey() overload: true for key A and key B, false for the AES key.
// Expected results need no column, because failures() expects the same outcome for each row.
void TestCardKeys::failures_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QVariantHash>("job");
    QTest::addColumn<bool>("classic");
    // A key of the correct length, so that in the rows using it the other key alone causes the
    // failure.
    const QByteArray six(6, 'k');
    QTest::newRow("vendor 1, 7-byte UID") << "04a1b2c3d4e5f6" << QVariantHash{{"vendor", 1}} << true;
    QTest::newRow("vendor 1, 10-byte UID") << "0102030405060708090a" << QVariantHash{{"vendor", 1}} << true;
    QTest::newRow("vendor 255, 5-byte key A")
        << "3a4b5c6d" << QVariantHash{{"vendor", 255}, {"keyA", QByteArray(5, 'a')}, {"keyB", six}} << true;
    QTest::newRow("vendor 255, 7-byte key B")
        << "3a4b5c6d" << QVariantHash{{"vendor", 255}, {"keyA", six}, {"keyB", QByteArray(7, 'b')}} << true;
    QTest::newRow("vendor 255, no keys") << "3a4b5c6d" << QVariantHash{{"vendor", 255}} << true;
    QTest::newRow("vendor 2, Classic") << "3a4b5c6d" << QVariantHash{{"vendor", 2}} << true;
    QTest::newRow("vendor 1, AES key") << "3a4b5c6d" << QVariantHash{{"vendor", 1}} << false;
    QTest::newRow("vendor 255, 15-byte AES key")
        << "3a4b5c6d" << QVariantHash{{"vendor", 255}, {"keyAES", QByteArray(15, 'x')}} << false;
    QTest::newRow("vendor 7, AES key") << "3a4b5c6d" << QVariantHash{{"vendor", 7}} << false;
    // A vendor that is no number is no scheme, not the own one.
    for (const bool classic : { true, false }) {
        // QVariant::toInt() would turn "abc", "", false and an invalid value into 0, the number of
        // the own scheme, and derive keys for a faulty job. The type therefore has to be checked
        // before the number. The last row also separates a "vendor" without a value, which is
        // refused, from an absent one, which goldenVectors() shows to be accepted.
        const char *kind = classic ? "Classic" : "AES key";
        QTest::addRow("vendor text, %s", kind)
            << "3a4b5c6d" << QVariantHash { { "vendor", "abc" } } << classic;
        QTest::addRow("vendor empty text, %s", kind)
            << "3a4b5c6d" << QVariantHash { { "vendor", "" } } << classic;
        QTest::addRow("vendor fraction, %s", kind)
            << "3a4b5c6d" << QVariantHash { { "vendor", 0.5 } } << classic;
        QTest::addRow("vendor flag, %s", kind)
            << "3a4b5c6d" << QVariantHash { { "vendor", false } } << classic;
        QTest::addRow("vendor no value, %s", kind)
            << "3a4b5c6d" << QVariantHash { { "vendor", QVariant() } } << classic;
    }
}

void TestCardKeys::failures()
{
    QFETCH(QString, uid);
    QFETCH(QVariantHash, job);
    QFETCH(bool, classic);
    const CCardKeySettings keys;
    const Card c = card(uid, "0044", "08");
    if (classic) {
        QByteArray keyA;
        QByteArray keyB;
        QCOMPARE(createKey(c.target, c.info, keyA, keyB, 1, keys.seed(), job, keys), 1);
        // The array was empty before the call, so this shows that a failing derivation writes no
        // partial or unchecked key into it.
        QVERIFY(keyA.isEmpty());
    } else {
        QByteArray key;
        QCOMPARE(createKey(c.target, c.info, key, keys.seed(), job), 1);
        QVERIFY(key.isEmpty());
    }
}

// Vendor 255 bypasses derivation: the UID, the seed and sector 9 leave no trace in the result. One
// job serves both overloads, each picking its own entries: 6 bytes for "keyA" and "keyB", 16 for
// "keyAES".
void TestCardKeys::jobKeysAreTakenAsGiven()
{
    const CCardKeySettings keys;
    const Card c = card("04a1b2c3d4e5f6", "0044", "08");
    const QVariantHash job{{"vendor", 255}, {"keyA", hex("a0a1a2a3a4a5")}, {"keyB", hex("b0b1b2b3b4b5")},
                           {"keyAES", hex("000102030405060708090a0b0c0d0e0f")}};
    QByteArray keyA, keyB, aes;
    QCOMPARE(createKey(c.target, c.info, keyA, keyB, 9, keys.seed(), job, keys), 0);
    QCOMPARE(keyA, hex("a0a1a2a3a4a5"));
    QCOMPARE(keyB, hex("b0b1b2b3b4b5"));
    QCOMPARE(createKey(c.target, c.info, aes, keys.seed(), job), 0);
    QCOMPARE(aes, hex("000102030405060708090a0b0c0d0e0f"));
}

void TestCardKeys::settingsReplaceTheBuiltInKeys()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    // Must come before the first load(): setPath() affects only QSettings objects created later.
    // It keeps the test away from the settings of the machine.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, directory.path());

    const CCardKeySettings builtIn;
    // The directory is still empty, so load() has to return the built-in values.
    QCOMPARE(CCardKeySettings::load().seed(), builtIn.seed());
    QCOMPARE(builtIn.seed().size(), 16);
    QCOMPARE(builtIn.plusKey(0x9000).size(), 16);
    QCOMPARE(builtIn.plusKey(0x9001).size(), 16);
    QCOMPARE(builtIn.plusKey(0x9003).size(), 16);
    // Plus keys exist for three addresses; 0x9002 lies between them and yields an empty array, not
    // a neighbour's key.
    QVERIFY(builtIn.plusKey(0x9002).isEmpty());
    QCOMPARE(builtIn.hikvisionKeyB().size(), 6);
    QCOMPARE(builtIn.hikvisionDesKey().size(), 16);

    const QString seed = QStringLiteral("0f0e0d0c0b0a09080706050403020100");
    // Has the right 32 characters but ends in ZZ. QByteArray::fromHex() skips such characters and
    // would return 15 bytes, so a check of the text length alone would let it through.
    const QString malformed = QStringLiteral("00112233445566778899aabbccddeeZZ");
    {
        // The block ends the life of this object, and its destructor writes pending changes out
        // before load() reads them.
        QSettings settings(QSettings::SystemScope, QStringLiteral("Tessarin"), QStringLiteral("Client"));
        settings.beginGroup(QStringLiteral("cards"));
        settings.setValue(QStringLiteral("seed"), seed);
        settings.setValue(QStringLiteral("plus_card_master_key"), QStringLiteral("11111111111111111111111111111111"));
        settings.setValue(QStringLiteral("plus_configuration_key"), malformed);
        // Valid hexadecimal but 2 bytes long where 16 are needed: the second kind of malformed
        // value.
        settings.setValue(QStringLiteral("plus_level3_switch_key"), QStringLiteral("3333"));
        settings.setValue(QStringLiteral("hikvision_key_b"), QStringLiteral("0A0B0C0D0E0F"));
        settings.setValue(QStringLiteral("hikvision_des_key"), QStringLiteral("44444444444444445555555555555555"));
    }
    QStringList messages;
    CCardKeySettings loaded;
    {
        MessageCollector collector;
        // Nothing but load() runs while the collector exists, so the count of two messages below
        // belongs to it alone.
        loaded = CCardKeySettings::load();
        messages = MessageCollector::messages;
    }

    QCOMPARE(loaded.seed(), hex(seed));
    QCOMPARE(loaded.plusKey(0x9000), QByteArray(16, char(0x11)));
    // A malformed value falls back to its own built-in key and doesn't discard the valid settings
    // next to it.
    QCOMPARE(loaded.plusKey(0x9001), builtIn.plusKey(0x9001));
    QCOMPARE(loaded.plusKey(0x9003), builtIn.plusKey(0x9003));
    QCOMPARE(loaded.hikvisionKeyB(), hex("0a0b0c0d0e0f"));
    QCOMPARE(loaded.hikvisionDesKey(), hex("44444444444444445555555555555555"));
    // The two malformed settings are reported by name, never by value.
    QCOMPARE(messages.size(), 2);
    for (const QString &message : qAsConst(messages)) {
        QVERIFY2(!message.contains(malformed, Qt::CaseInsensitive), qPrintable(message));
        QVERIFY2(!message.contains(QLatin1String("3333")), qPrintable(message));
        QVERIFY2(!message.contains(seed), qPrintable(message));
    }

    // Removes the test values, so that a later load() in this process doesn't pick them up.
    QSettings(QSettings::SystemScope, QStringLiteral("Tessarin"), QStringLiteral("Client")).clear();
}

// qExec() returns 0 when no test failed, so the caller can turn the result into an exit status.
int runCardKeyTests(int argc, char **argv)
{
    TestCardKeys test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cardkeys.moc"
