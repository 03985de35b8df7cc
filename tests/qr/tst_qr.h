/*
 * Declares a Qt Test class for QR pictures, tokens and the printable pass. Qt Test calls
 * initTestCase() once first, then the other private slots in declared order, and a slot with a
 * partner ending in _data runs once per row of that partner.
 */
#pragma once
#include <QObject>
#include <QTemporaryDir>

// QR code pictures, format-1 tokens and the printable pass, read back with
// zbarimg and the poppler tools.
class TestQr : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void svgGolden();
    void imageIsSquareOfTheRequestedSize_data();
    void imageIsSquareOfTheRequestedSize();
    void pictureTextDecodesBack_data();
    void pictureTextDecodesBack();
    void everyVersionReadsBack_data();
    void everyVersionReadsBack();
    void emptyTexts();
    void otherFormatsEncodeTheValue();
    void formatOneTokenRoundTrips_data();
    void formatOneTokenRoundTrips();
    void formatOneRejectsNoUnsigned32_data();
    void formatOneRejectsNoUnsigned32();
    void formatOneWithoutStartUsesNow_data();
    void formatOneWithoutStartUsesNow();
    void keyTableSetting();
    void tooLongTextGivesEmptyText();
    void saveQrWritesAnA6Pass_data();
    void saveQrWritesAnA6Pass();
    void saveQrWithoutPicture();
    void saveQrCancelledWritesNothing();

private:
    // One scratch directory for the whole run; QTemporaryDir removes it by default when the test
    // object goes.
    QTemporaryDir work;
    QByteArray installedKey;
};
