#include "planfixture.h"

#include "cgraphicscene.h"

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
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        data.insert(it.key(), it.value());
    return data;
}

QImage painted(QQuickItem *item)
{
    QImage image(qMax(1, int(item->width())), qMax(1, int(item->height())), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    static_cast<QQuickPaintedItem *>(item)->paint(&painter);
    painter.end();
    return image;
}

void releaseScheduled()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace PlanFixture
