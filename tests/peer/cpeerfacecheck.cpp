/*
 * Answers a face check call with a one-row table: the picture from the first parameter map, scaled
 * and re-encoded, beside a text marker. handles() picks the call by its exact signature text,
 * answer() does the work.
 */
#include "cpeerfacecheck.h"

#include <QBuffer>
#include <QImage>

namespace CPeerFaceCheck {

namespace {

const int noFace = 0x1000010;

} // namespace

bool handles(const QByteArray &function)
{
    return function == "faceExplore(params)";
}

CPeerSectionStore::Answer answer(const QVariantMap &params)
{
    const TParams list = CPeerSectionStore::paramsList(params.value(QStringLiteral("params")).toByteArray());
    const QVariantMap request = list.value(0);
    QImage picture;
    // A call without parameters ends here too, since its source is then empty.
    if (!picture.loadFromData(request.value(QStringLiteral("source")).toByteArray()))
        return CPeerSectionStore::error(noFace, "No face found in the picture");
    QByteArray photo;
    QBuffer buffer(&photo);
    buffer.open(QIODevice::WriteOnly);
    picture.scaledToWidth(320, Qt::SmoothTransformation).save(&buffer, "JPG", 90);
    // A missing "uid" reads as 0 and gives "face:0".
    const QByteArray marker = "face:" + QByteArray::number(request.value(QStringLiteral("uid")).toInt());
    return CPeerSectionStore::reply(QByteArray(), CPeerSectionStore::table({ { photo, marker } }));
}

} // namespace CPeerFaceCheck
