#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <functional>

// QR codes for the pages. A QR picture travels between QML and native code
// as the lower-case hex text of the bytes of a JPEG file: a 1000 x 1000
// picture of the code with a quiet zone of one module, error correction
// level medium. A text too long for such a code gives the empty text.
class PageQr
{
    Q_DECLARE_TR_FUNCTIONS(PageQr)
public:
    // The picture text of any text (the empty text too is encoded).
    static QString qr(const QString &value);
    // The picture text of a card number: unchanged, or in format 1 as the
    // time-stamped token the access devices read (`from`: a local date-time
    // "yyyy-MM-dd hh:mm:ss", the empty text or no such date-time meaning
    // now). Empty when value is empty or no unsigned 32-bit number in format 1.
    static QString qrHex(const QString &value, int format, const QString &from = QString());
    // The picture text of a Bluetooth access context; empty for the empty text.
    static QString bleQrHex(const QString &context);

    // Asks for a file name and writes the printable pass there. Without a
    // picker the operator is asked with a file-save dialog.
    using FileNamePicker
        = std::function<QString(const QString &title, const QString &suggested, const QString &filter)>;
    static void saveQr(const QString &source, const QString &owner, const QDateTime &from, const QDateTime &to,
        const FileNamePicker &picker = FileNamePicker());
    // "QR_" + owner with spaces as "_" + "_" + from + "-" + to.
    static QString suggestedName(const QString &owner, const QDateTime &from, const QDateTime &to);
    // A one-page A6 PDF: the picture, the owner and the validity period.
    // A source that is no picture leaves the picture area empty; a file that
    // cannot be written is not reported.
    static void writePass(const QString &fileName, const QString &source, const QString &owner,
        const QDateTime &from, const QDateTime &to);

    // The format-1 token: start of validity (seconds since 1970, low 32 bits)
    // and card number, big-endian, combined with the key table, in Base64.
    static QString format1Token(quint32 seconds, quint32 card, const QByteArray &keyTable);
    // The installation's 8-byte key table of format 1: the system scope of the
    // settings store (organisation "Tessarin", application "Client"), key
    // "qr/format1_key" as 16 hex digits; the built-in table when missing or
    // malformed. Never logged.
    static QByteArray format1KeyTable();

    // The picture text of a text, or the empty text when it does not fit.
    static QString pictureText(const QString &text);
};
