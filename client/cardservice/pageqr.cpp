/*
 * Makes QR pictures as hex text and prints such a picture on a PDF pass. The three picture
 * requests end in pictureText; only format 1 first goes through format1KeyTable and format1Token,
 * which turn a time and a card number into a short token. Saving is a second path: saveQr settles
 * the file name and writePass decodes the hex text again and lays out the page. The methods are
 * static and share no state beyond the constants below.
 */
#include "pageqr.h"

#include "cardnumbers.h"
#include "cardserviceslog.h"
#include "ccardkeysettings.h"
#include "cqrcodegenerator.h"

#include <QBuffer>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QSettings>
#include <QtEndian>

#include <exception>

namespace {

constexpr ushort pictureSize = 1000;
constexpr ushort quietZone = 1;
// Four bytes of time and four of card number; the key table has the same length, hence 16 hex
// digits in its text form.
constexpr int tokenSize = 8;
const char builtInKeyTable[] = "3b9d2f71c4e8065a";
const QString fromPattern = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString passDatePattern = QStringLiteral("dd.MM.yyyy hh:mm:ss");
// Differs from the printed pattern in the underscore, which keeps spaces out of the suggested file
// name.
const QString nameDatePattern = QStringLiteral("dd.MM.yyyy_hh:mm:ss");

bool isKeyTableText(const QByteArray &text)
{
    // Checked strictly because QByteArray::fromHex skips characters that are no hex digits and
    // would return a shorter table instead of failing.
    if (text.size() != tokenSize * 2)
        return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

// Draws text centred and top-aligned in the box of inclusive corners. A text
// wider or taller than its box runs over it rather than being cut: the period
// line is wider than the printable width, and the captions are taller than
// their boxes.
void drawLine(QPainter &painter, const QFont &font, int top, int bottom, int right, const QString &text)
{
    painter.setFont(font);
    painter.drawText(QRect(QPoint(0, top), QPoint(right, bottom)), Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
        text);
}

QFont timesFont(int points, int weight)
{
    QFont font(QStringLiteral("Times"), points, weight);
    // Steers the font matching to a similar serif face where no Times is installed.
    font.setStyleHint(QFont::Times);
    return font;
}

} // namespace

QString PageQr::pictureText(const QString &text)
{
    QImage picture;
    try {
        // The generator throws when the text exceeds the capacity of a QR code at this correction
        // level. The exception must not leave this method, since callers expect the empty text
        // instead.
        picture = CQrCodeGenerator().generateQr(text, pictureSize, quietZone, qrcodegen::QrCode::Ecc::MEDIUM);
    } catch (const std::exception &) {
        qCDebug(lcCardService).noquote() << "PageQr::pictureText() the text does not fit a QR code";
        return QString();
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return QString::fromLatin1(bytes.toHex());
}

QString PageQr::qr(const QString &value)
{
    return pictureText(value);
}

QString PageQr::bleQrHex(const QString &context)
{
    return context.isEmpty() ? QString() : pictureText(context);
}

QString PageQr::qrHex(const QString &value, int format, const QString &from)
{
    if (value.isEmpty())
        return QString();
    if (format != 1)
        return pictureText(value);

    const QString start = from.isEmpty() ? QDateTime::currentDateTime().toString(fromPattern) : from;
    // The text is read as local time, while the token later carries seconds in UTC.
    QDateTime moment = QDateTime::fromString(start, fromPattern);
    if (!moment.isValid())
        moment = QDateTime::currentDateTime();
    bool ok = false;
    // Surrounding blanks are accepted. A sign of minus, other characters or a number above
    // 4294967295 clear ok, and no picture is made.
    const uint card = value.trimmed().toUInt(&ok, 10);
    if (!ok) {
        qCWarning(lcCardService).noquote()
            << QStringLiteral("Ошибка: строка не может быть преобразована в 32-битное число");
        return QString();
    }
    // The table lives only as long as the token needs it: format1Token reads it by reference, so
    // the wipe has to follow that call.
    QByteArray keyTable = format1KeyTable();
    const QString token = format1Token(quint32(moment.toSecsSinceEpoch()), card, keyTable);
    wipeSecret(keyTable);
    return pictureText(token);
}

QString PageQr::format1Token(quint32 seconds, quint32 card, const QByteArray &keyTable)
{
    QByteArray token(tokenSize, '\0');
    // Big-endian order puts the time in bytes 0 to 3 and the card in bytes 4 to 7. Seconds 1 and
    // card 258 give 00 00 00 01 00 00 01 02 before the key table is applied.
    qToBigEndian(seconds, token.data());
    qToBigEndian(card, token.data() + 4);
    // XOR byte by byte, so the same table applied again restores the bytes. A shorter table leaves
    // the remaining bytes as they are, and extra table bytes are ignored.
    for (int i = 0; i < tokenSize && i < keyTable.size(); ++i)
        token[i] = char(token.at(i) ^ keyTable.at(i));
    // Eight bytes become 12 Base64 characters, the last one a "=".
    return QString::fromLatin1(token.toBase64());
}

QByteArray PageQr::format1KeyTable()
{
    QSettings settings(QSettings::SystemScope, QStringLiteral("Tessarin"), QStringLiteral("Client"));
    QByteArray text = settings.value(QStringLiteral("qr/format1_key")).toString().trimmed().toLatin1();
    QByteArray table;
    if (isKeyTableText(text)) {
        table = QByteArray::fromHex(text);
    } else {
        // A missing or blank setting is the normal case and falls back silently; only a malformed
        // one is logged, without its text.
        if (!text.isEmpty())
            qCDebug(lcCardService).noquote()
                << "PageQr::format1KeyTable() the setting qr/format1_key is no table of 8 bytes; the built-in one is used";
        table = QByteArray::fromHex(builtInKeyTable);
    }
    wipeSecret(text);
    return table;
}

QString PageQr::suggestedName(const QString &owner, const QDateTime &from, const QDateTime &to)
{
    // The owner is copied first because replace changes the string in place: "Gate 7" gives a name
    // starting with "QR_Gate_7_".
    return QStringLiteral("QR_") + QString(owner).replace(QLatin1Char(' '), QLatin1Char('_')) + QLatin1Char('_')
        + from.toString(nameDatePattern) + QLatin1Char('-') + to.toString(nameDatePattern);
}

void PageQr::saveQr(const QString &source, const QString &owner, const QDateTime &from, const QDateTime &to,
    const FileNamePicker &picker)
{
    const QString suggested = suggestedName(owner, from, to);
    const QString title = tr("Save Qr to file");
    const QString filter = QStringLiteral("PDF (*.pdf)");
    QString fileName = picker ? picker(title, suggested, filter)
                              : QFileDialog::getSaveFileName(nullptr, title, suggested, filter);
    qCDebug(lcCardService).noquote() << suggested + QStringLiteral("; ") + fileName;
    // An empty name means the dialog was cancelled or the picker declined, and no file is written.
    if (fileName.isEmpty())
        return;
    if (!fileName.startsWith(QLatin1Char('/')))
        fileName.prepend(QLatin1Char('/'));
    writePass(fileName, source, owner, from, to);
}

void PageQr::writePass(const QString &fileName, const QString &source, const QString &owner, const QDateTime &from,
    const QDateTime &to)
{
    // Format, file name, page size and margins must be set before the painter begins, because that
    // starts the document.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setPageSize(QPageSize(QPageSize::A6));
    printer.setPageMargins(QMarginsF(20, 40, 20, 40), QPageLayout::Millimeter);

    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // Last pixel column of the printable width. A6 is 105 mm wide, less 40 mm of margins leaves 65
    // mm, about 245 pixels at 96 dpi, so right is about 244.
    const int right = printer.pageLayout().paintRectPixels(printer.resolution()).width() - 1; // D
    const QImage picture = QImage::fromData(CardNumbers::bytesFromHex(source));
    // The picture is scaled to the width in the document, not resampled to
    // the screen resolution first: the PDF keeps every pixel of the picture,
    // so the printed code of a large symbol (1.4 screen pixels a module at
    // version 40) still reads.
    if (!picture.isNull())
        painter.drawImage(QRect(0, 0, right + 1, (right + 1) * picture.height() / picture.width()), picture);

    painter.setPen(Qt::black);
    const QFont heading = timesFont(12, QFont::Black);
    const QFont line = timesFont(12, QFont::Normal);
    const QFont caption = timesFont(8, QFont::Normal);
    // All rows are counted from the width, since a square picture ends at row right. With right at
    // 244 the owner starts at row 254, its rule lies at 273 and its caption hangs below; the
    // period follows at 292 with a rule at 311.
    drawLine(painter, heading, right + 10, right + 29, right, owner);
    painter.drawLine(0, right + 29, right, right + 29);
    drawLine(painter, caption, right + 29, right + 38, right, tr("Owner"));
    drawLine(painter, line, right + 48, right + 67, right,
        from.toString(passDatePattern) + QStringLiteral(" - ") + to.toString(passDatePattern));
    painter.drawLine(0, right + 67, right, right + 67);
    drawLine(painter, caption, right + 67, right + 76, right, tr("Activity"));
    painter.end();
}
