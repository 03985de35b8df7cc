/*
 * Answers a recognition call with "Processing" and appends the result to events: the scenario's
 * context with the sent data, or the failure map when there is no context or the data does not
 * decode to an image.
 */
#include "cpeerrecognition.h"

#include <QImage>

CPeerSectionStore::Answer CPeerRecognition::answer(
    const QVariantMap &params, QList<CPeerSectionStore::Event> *events) const
{
    const TParams list = CPeerSectionStore::paramsList(params.value(QStringLiteral("params")).toByteArray());
    const QVariantMap request = list.value(0);
    const QString data = request.value(QStringLiteral("data")).toString();
    QVariantMap map;
    QImage picture;
    if (context.isEmpty() || !picture.loadFromData(QByteArray::fromHex(data.toLatin1()))) {
        map.insert(QStringLiteral("type"), 3);
        map.insert(QStringLiteral("note"), QStringLiteral("Document is not recognized"));
    } else {
        map = context;
        map.insert(QStringLiteral("source"), data);
    }
    // Set after the context is copied, so an "operation" or "uid" of the scenario's own is
    // overwritten.
    map.insert(QStringLiteral("operation"), QStringLiteral("proposal"));
    map.insert(QStringLiteral("uid"), request.value(QStringLiteral("uid")));
    if (events)
        events->append({ QStringLiteral("SkudPasses"), map });
    return CPeerSectionStore::reply(QByteArray(), CPeerSectionStore::table({ { QStringLiteral("Processing") } }));
}
