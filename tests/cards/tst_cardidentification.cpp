/*
 * Checks how nfc_get turns a target's UID, ATQA, SAK and ATS into a card-info record, and how the
 * resulting type index leads to a card kind, its name and its type code. No reader, worker or
 * encoder takes part: makeTarget builds each target and the functions are called directly. Four of
 * the tests run once per row of their `_data` function; the others hand one record to several
 * calls, to show what a later call clears and what it leaves alone.
 */
#include "cardinfo.h"
#include "fakecards.h"

#include <QtTest>

// The card-info record and the identification table.
class TestCardIdentification : public QObject
{
    Q_OBJECT

private slots:
    void table_data();
    void table();
    void unmatchedCardForgetsThePreviousOne();
    void frameSize_data();
    void frameSize();
    void recordFields();
    void historicalBytes_data();
    void historicalBytes();
    void otherModulationLeavesTheRecord();
    void kinds_data();
    void kinds();
};

void TestCardIdentification::table_data()
{
    QTest::addColumn<int>("atqa");
    QTest::addColumn<int>("sak");
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<int>("subIndex");
    // Row names give ATQA and SAK in hex. The ATQA alone does not decide: 0004 leads to index 3, 2
    // or 5 depending on the SAK, and SAK 08 gives 3 with ATQA 0004 but 6 with 0044.
    QTest::newRow("0044/00 Ultralight C overrides Ultralight") << 0x0044 << 0x00 << 1 << 0;
    QTest::newRow("0004/08 Classic 1K") << 0x0004 << 0x08 << 3 << 2;
    QTest::newRow("0004/09 Mini") << 0x0004 << 0x09 << 2 << 1;
    QTest::newRow("0004/18 Plus") << 0x0004 << 0x18 << 5 << 5;
    QTest::newRow("0004/20 Plus level 3") << 0x0004 << 0x20 << 5 << 9;
    QTest::newRow("0002/18 ends at SmartMX") << 0x0002 << 0x18 << 10 << 11;
    QTest::newRow("0002/08 ends at SmartMX") << 0x0002 << 0x08 << 10 << 11;
    QTest::newRow("0002/5a ends at SmartMX") << 0x0002 << 0x5a << 10 << 11;
    QTest::newRow("0012/18 Classic 4K") << 0x0012 << 0x18 << 4 << 3;
    QTest::newRow("0044/08 Plus 7-byte UID") << 0x0044 << 0x08 << 6 << 4;
    QTest::newRow("0042/11 Plus level 2") << 0x0042 << 0x11 << 6 << 7;
    QTest::newRow("0344/20 DESFire") << 0x0344 << 0x20 << 7 << 10;
    QTest::newRow("0048/00 SmartMX 7-byte UID") << 0x0048 << 0x00 << 11 << 11;
    QTest::newRow("0148/20 SmartMX 7-byte UID") << 0x0148 << 0x20 << 11 << 11;
    // Both ways of not matching end in -1 for both indices: an ATQA that is not in the table, and
    // a known ATQA with a SAK it has no row for, such as 0004 with 00.
    QTest::newRow("0001/00 no row") << 0x0001 << 0x00 << -1 << -1;
    QTest::newRow("0004/00 no SAK row") << 0x0004 << 0x00 << -1 << -1;
    QTest::newRow("0344/08 no SAK row") << 0x0344 << 0x08 << -1 << -1;
}

void TestCardIdentification::table()
{
    QFETCH(int, atqa);
    QFETCH(int, sak);
    QFETCH(int, typeIndex);
    QFETCH(int, subIndex);
    CardInfo info;
    // The return value is 0 for unmatched cards too; only the indices tell whether a row was
    // found.
    QCOMPARE(nfc_get(makeTarget(QByteArray::fromHex("04112233445566"), quint16(atqa), quint8(sak)), info), 0);
    QCOMPARE(info.typeIndex, typeIndex);
    QCOMPARE(info.subIndex, subIndex);
}

void TestCardIdentification::unmatchedCardForgetsThePreviousOne()
{
    CardInfo info;
    nfc_get(makeTarget(QByteArray::fromHex("01020304"), 0x0344, 0x20, QByteArray::fromHex("7577")), info);
    QCOMPARE(info.typeIndex, 7);
    QCOMPARE(info.atsPresent, quint8(1));
    nfc_get(makeTarget(QByteArray::fromHex("0a0b"), 0x0001, 0x00), info);
    QCOMPARE(info.typeIndex, CardInfo::none);
    QCOMPARE(info.subIndex, CardInfo::none);
    QCOMPARE(info.atsPresent, quint8(0));
    QCOMPARE(info.uidLength, quint64(2));
    // The first UID had 03 at this position. The second is only two bytes long, so the rest of the
    // array has to be cleared, not just the length changed.
    QCOMPARE(info.uid[2], quint8(0));
}

void TestCardIdentification::frameSize_data()
{
    QTest::addColumn<int>("fsci");
    QTest::addColumn<int>("frameSize");
    // Indexed by FSCI 0 to 8. The values 9 to 15 have no entry and are expected to give 0.
    const int sizes[] = {16, 24, 32, 40, 48, 64, 96, 128, 256};
    for (int fsci = 0; fsci < 16; ++fsci)
        QTest::addRow("FSCI %d", fsci) << fsci << (fsci < 9 ? sizes[fsci] : 0);
}

void TestCardIdentification::frameSize()
{
    QFETCH(int, fsci);
    QFETCH(int, frameSize);
    CardInfo info;
    // The ATS is T0 alone, with FSCI in its low four bits: FSCI 5 makes 75 and stands for 64
    // bytes. The 70 announces TA, TB and TC, which do not follow, and the frame size must come out
    // right all the same.
    nfc_get(makeTarget(QByteArray::fromHex("04112233445566"), 0x0344, 0x20, QByteArray(1, char(0x70 | fsci))), info);
    QCOMPARE(info.maximumFrameSize, frameSize);
    QCOMPARE(frameSizeFromFsci(fsci), frameSize);
}

void TestCardIdentification::recordFields()
{
    // ATQA 0344: second byte 44 gives a double size UID and one bit-frame bit;
    // SAK 24 sets "UID not complete" and ISO/IEC 14443-4.
    CardInfo info;
    nfc_get(makeTarget(QByteArray::fromHex("08112233445566"), 0x0344, 0x24), info);
    QCOMPARE(info.uidLength, quint64(7));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(info.uid), 7), QByteArray::fromHex("08112233445566"));
    // In bits, 44 is 0100 0100: the top two, 01, are size class 1, and the low five hold a single
    // one. SAK 24 is 20 for ISO/IEC 14443-4 plus 04 for the incomplete UID.
    QCOMPARE(info.uidSizeClass, 1);
    QCOMPARE(info.bitFrameAnticollision, quint8(1));
    // Follows from the UID's first byte, 08; the second card's begins with 01 and gives 0.
    QCOMPARE(info.randomUid, quint8(1));
    QCOMPARE(info.uidNotComplete, quint8(1));
    QCOMPARE(info.iso14443_4Compliant, quint8(1));
    QCOMPARE(info.iso18092Compliant, quint8(0));
    QCOMPARE(info.atsPresent, quint8(0));

    // ATQA 0083: triple size, bits 4-0 = 3 are two bits; SAK 40 ISO/IEC 18092.
    nfc_get(makeTarget(QByteArray::fromHex("0102030405060708090a"), 0x0083, 0x40), info);
    QCOMPARE(info.uidSizeClass, 2);
    // The same record is used again, so this and the other flags set by the first card have to go
    // back to 0.
    QCOMPARE(info.bitFrameAnticollision, quint8(0));
    QCOMPARE(info.randomUid, quint8(0));
    QCOMPARE(info.iso18092Compliant, quint8(1));
    QCOMPARE(info.iso14443_4Compliant, quint8(0));
}

void TestCardIdentification::historicalBytes_data()
{
    // After T0 come the interface bytes it announces (10 for TA, 20 for TB, 40 for TC), then the
    // historical bytes. They start at the fifth byte with T0 75, at the third with 40 and at the
    // second with 00.
    QTest::addColumn<QByteArray>("ats");
    // Bit 1 of TC stands for NAD and bit 2 for CID, so 02 gives CID alone and 03 gives both.
    QTest::addColumn<int>("nad");
    QTest::addColumn<int>("cid");
    // The chip byte holds the chip type in its high and the memory code in its low four bits: 12
    // gives 1 and 2, 2F gives 2 and 15.
    QTest::addColumn<int>("chipType");
    QTest::addColumn<int>("memorySize");
    // Expected codes for the security byte are 2 for 01, 3 for 02, 4 for 0E and 6 for BC. The
    // short row drops the last byte of the row before it: chip type and memory code stay 0, and
    // the level is 2 instead of 3.
    QTest::addColumn<int>("securityLevel");
    // T0 75: FSCI 5, TA(1), TB(1), TC(1) = 02 (CID); C1 05 2F 2F 01 BC D6:
    // chip byte 2F (family 2, memory code 15), then the byte after the
    // position, 01, has bits 3-1 = 000.
    QTest::newRow("Plus-like with TA TB TC")
        << QByteArray::fromHex("75778102c1052f2f01bcd6") << 0 << 1 << 2 << 15 << 2;
    // The same with a security byte BC: bits 3-1 = 110, low nibble C.
    QTest::newRow("security byte by its low nibble")
        << QByteArray::fromHex("75778102c1052f2fbcbcd6") << 0 << 1 << 2 << 15 << 6;
    // T0 40 with TC(1) = 03; C1 05 12 ..: chip byte 12 (DESFire, 2 kbyte);
    // the byte after the position is 0E (bits 3-1 = 111, low nibble E).
    QTest::newRow("DESFire 2k")
        << QByteArray::fromHex("4003c1051200" "0e0000") << 1 << 1 << 1 << 2 << 4;
    // Memory code 7 is reported as 16; the security byte 02 has bits 3-1 = 001.
    QTest::newRow("other chip, other memory")
        << QByteArray::fromHex("00c10537" "000200") << 0 << 0 << 3 << 16 << 3;
    // Exactly four bytes after C1: the chip byte is not read.
    QTest::newRow("short NXP bytes")
        << QByteArray::fromHex("00c105370002") << 0 << 0 << 0 << 0 << 2;
    // Historical bytes of another category are not NXP ones.
    QTest::newRow("other category")
        << QByteArray::fromHex("0080053700020000") << 0 << 0 << 0 << 0 << 0;
}

void TestCardIdentification::historicalBytes()
{
    QFETCH(QByteArray, ats);
    QFETCH(int, nad);
    QFETCH(int, cid);
    QFETCH(int, chipType);
    QFETCH(int, memorySize);
    QFETCH(int, securityLevel);
    CardInfo info;
    // UID, ATQA and SAK are the same for each row, so differences in the results come from the ATS
    // alone.
    nfc_get(makeTarget(QByteArray::fromHex("04112233445566"), 0x0344, 0x20, ats), info);
    QCOMPARE(info.atsPresent, quint8(1));
    QCOMPARE(int(info.nadSupported), nad);
    QCOMPARE(int(info.cidSupported), cid);
    QCOMPARE(info.nxpChipType, chipType);
    QCOMPARE(info.memorySizeCode, memorySize);
    QCOMPARE(info.securityLevelCode, securityLevel);
}

void TestCardIdentification::otherModulationLeavesTheRecord()
{
    CardInfo info;
    // The record's own modulation decides: set to FeliCa, it makes nfc_get pass over the target
    // and still return 0. The 42 is no index of the table, so any write to the field would show.
    info.modulation.nmt = NMT_FELICA;
    info.typeIndex = 42;
    QCOMPARE(nfc_get(makeTarget(QByteArray::fromHex("01020304"), 0x0004, 0x08), info), 0);
    QCOMPARE(info.typeIndex, 42);
    QCOMPARE(info.uidLength, quint64(0));
    nfc_get_target(makeTarget(QByteArray::fromHex("01020304"), 0x0004, 0x08), nullptr);  // must not crash
}

void TestCardIdentification::kinds_data()
{
    // Neighbouring indices share one kind and its name: 0 and 1, 2 to 4, 5 and 6, 9 to 11. Type
    // codes 0 to 3 exist for the first four kinds only; P3SR008, SmartMX and an unmatched card
    // give -1.
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("typeCode");
    QTest::newRow("0") << 0 << "MIFARE_ULTRALIGHT_C" << 0;
    QTest::newRow("1") << 1 << "MIFARE_ULTRALIGHT_C" << 0;
    QTest::newRow("2") << 2 << "MIFARE_CLASSIC_4K" << 1;
    QTest::newRow("4") << 4 << "MIFARE_CLASSIC_4K" << 1;
    QTest::newRow("5") << 5 << "MIFARE_PLUS_7B" << 2;
    QTest::newRow("6") << 6 << "MIFARE_PLUS_7B" << 2;
    QTest::newRow("7") << 7 << "MIFARE_DESFIRE" << 3;
    QTest::newRow("8") << 8 << "P3SR008" << -1;
    QTest::newRow("9") << 9 << "SMARTMX_7B" << -1;
    QTest::newRow("11") << 11 << "SMARTMX_7B" << -1;
    QTest::newRow("none") << -1 << "" << -1;
}

void TestCardIdentification::kinds()
{
    QFETCH(int, typeIndex);
    QFETCH(QString, name);
    QFETCH(int, typeCode);
    QCOMPARE(QString::fromLatin1(cardKindName(cardKind(typeIndex))), name);
    QCOMPARE(cardTypeCode(cardKind(typeIndex)), typeCode);
}

int runCardIdentificationTests(int argc, char **argv)
{
    TestCardIdentification test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cardidentification.moc"
