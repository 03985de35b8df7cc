/*
 * Answers the three QR calls of the test server with one text cell or an error. The request is the
 * first map in the serialised "params" value, and jpegHex() draws the picture for createQrContext.
 * answer() takes a function that is neither of the first two as sendQr, so handles() has to be
 * asked first.
 */
#include "cpeerqr.h"

#include "cqrcodegenerator.h"

#include <QBuffer>

namespace {

const int badRequest = 0x1000020;

QByteArray jpegHex(const QString &text)
{
    const CQrCodeGenerator generator;
    const QImage picture = generator.generateQr(text, 400, 1, qrcodegen::QrCode::Ecc::MEDIUM);
    QByteArray jpeg;
    // QImage::save() needs a device open for writing; the buffer puts the bytes straight into
    // jpeg.
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return jpeg.toHex();
}

} // namespace

bool CPeerQr::handles(const QByteArray &function)
{
    return function == "createQr(params)" || function == "createQrContext(params)" || function == "sendQr(params)";
}

CPeerSectionStore::Answer CPeerQr::answer(const QByteArray &function, const QVariantMap &params)
{
    const QVariantMap request =
        CPeerSectionStore::paramsList(params.value(QStringLiteral("params")).toByteArray()).value(0);
    const QByteArray columns = "result:Std\n&result";
    if (function == "createQr(params)") {
        // Lower-case hexadecimal padded to eight digits: the first call gives 005a0001, the next
        // 005a0002.
        const QString code = QString::number(nextCode++, 16).rightJustified(8, QLatin1Char('0'));
        return CPeerSectionStore::reply(columns, CPeerSectionStore::table({ { code } }));
    }
    if (function == "createQrContext(params)") {
        const QString value = request.value(QStringLiteral("value")).toString();
        if (value.isEmpty())
            return CPeerSectionStore::error(badRequest, "No QR value");
        return CPeerSectionStore::reply(columns, CPeerSectionStore::table({ { QString::fromLatin1(jpegHex(value)) } }));
    }
    if (request.value(QStringLiteral("recipient")).toString().isEmpty())
        return CPeerSectionStore::error(badRequest, "No recipient");
    return CPeerSectionStore::reply(columns, CPeerSectionStore::table({ { QStringLiteral("Success") } }));
}
