/*
 * Supplies the plan tests with scenes, item data, pictures and a stand-alone source of visit
 * records. The free functions keep no state between calls. The visits source remembers the last
 * records and the dropped names, and rebuilds headers, fields and records from both on each change
 * before it emits updated().
 */
#include "planfixture.h"

#include "cgraphicscene.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QQuickPaintedItem>

namespace PlanFixture {

std::unique_ptr<CGraphicScene> scene(int width, int height)
{
    auto made = std::make_unique<CGraphicScene>();
    made->setSize(QSizeF(width, height));
    return made;
}

QVariantHash itemData(CGraphics::ItemType type, int x, int y, int width, int height, double angle,
    const QVariantHash &more)
{
    QVariantHash data { { "type", int(type) }, { "x", x }, { "y", y }, { "width", width }, { "height", height },
        { "angle", angle } };
    // Inserted last, so an entry of `more` replaces a basic one with the same key.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        data.insert(it.key(), it.value());
    return data;
}

QImage painted(QQuickItem *item)
{
    // At least one pixel each way, since QPainter cannot paint on a null image.
    QImage image(qMax(1, int(item->width())), qMax(1, int(item->height())), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The cast is unchecked: the item must be a QQuickPaintedItem.
    static_cast<QQuickPaintedItem *>(item)->paint(&painter);
    painter.end();
    return image;
}

void releaseScheduled()
{
    // A null receiver covers the objects of this thread, so deletions happen without returning to
    // an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QByteArray pngHex(int width, int height, const QColor &color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toHex();
}

VisitsSource::VisitsSource(QObject *parent, int server)
    : CObject(parent, QStringLiteral("Visits"))
    , serverId(server)
{
    setVisits({});
}

void VisitsSource::dropField(const QString &name)
{
    dropped.append(name);
    setVisits(held);
}

void VisitsSource::setVisits(const QVector<Visit> &visits)
{
    // From dropField() the argument is `held` itself, and the self-assignment changes nothing.
    held = visits;
    const QList<QPair<QString, QString>> columns { { "id", "Std" }, { "actual", "Std" }, { "area_id", "Std" },
        { "person", "Ref" }, { "post", "Ref" }, { "district", "Ref" }, { "photo", "Std" }, { "start", "Std" } };
    const QStringList all { "id", "actual", "area_id", "person_id", "person_name", "post_id", "post_name",
        "district_id", "district_name", "photo", "start" };
    headerMap.clear();
    int column = 0;
    for (const auto &header : columns) {
        // The number advances for kept columns only: without "actual", "area_id" becomes column 1.
        if (!dropped.contains(header.first))
            headerMap.insert(column++, SHeader(header.first, header.first, header.second));
    }
    fieldList.clear();
    for (const QString &field : all) {
        if (!dropped.contains(field))
            fieldList.append(field);
    }
    recordList.clear();
    for (const Visit &visit : visits) {
        const QVariantMap values { { "id", visit.id }, { "actual", visit.actual }, { "area_id", visit.area },
            { "person_id", visit.id * 10 }, { "person_name", visit.person }, { "post_id", 1 }, { "post_name", visit.post },
            { "district_id", 1 }, { "district_name", visit.district }, { "photo", visit.photo },
            { "start", visit.start } };
        QVector<QVariant> row;
        // Values are looked up by field name, so a row keeps the order and length of fieldList
        // after a drop.
        for (const QString &field : qAsConst(fieldList))
            row.append(values.value(field));
        recordList.append(SRecord(visit.id, serverId, row));
    }
    emit updated();
}

} // namespace PlanFixture
