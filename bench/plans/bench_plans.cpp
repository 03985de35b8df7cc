#include "benchsupport.h"
#include "cgraphiccanvas.h"
#include "cgraphicitem.h"
#include "cgraphicpainter.h"
#include "cgraphicpainteditem.h"
#include "cgraphicscene.h"
#include "qmlkitresources.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace {

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// A plan of walls in a grid of rooms with a door, a window, a label and an
// area in each room, up to the item count.
QString planDocument(int count)
{
    QString text = QStringLiteral("<!DOCTYPE plan>\n<scene>\n");
    int made = 0;
    const auto add = [&](const QString &element) {
        if (made < count) {
            text += element + QLatin1Char('\n');
            ++made;
        }
    };
    add(QStringLiteral("<element type=\"BACKGROUND\" sx=\"0\" sy=\"0\" ex=\"1950\" ey=\"1500\"/>"));
    for (int room = 0; made < count; ++room) {
        const int x = (room % 13) * 150;
        const int y = ((room / 13) % 10) * 150;
        add(QStringLiteral("<element type=\"WALL\" sx=\"%1\" sy=\"%2\" ex=\"%3\" ey=\"%2\" wallType=\"%4\" color=\"#6D7480\"/>")
                .arg(x).arg(y).arg(x + 150).arg(room % 3 + 1));
        add(QStringLiteral("<element type=\"WALL\" sx=\"%1\" sy=\"%2\" ex=\"%1\" ey=\"%3\" color=\"#6D7480\"/>")
                .arg(x).arg(y).arg(y + 150));
        add(QStringLiteral("<element type=\"DOOR\" sx=\"%1\" sy=\"%2\" ex=\"%3\" ey=\"%2\" channelId=\"%4\"/>")
                .arg(x + 30).arg(y).arg(x + 75).arg(room + 1));
        add(QStringLiteral("<element type=\"WINDOW\" sx=\"%1\" sy=\"%2\" ex=\"%1\" ey=\"%3\"/>")
                .arg(x).arg(y + 60).arg(y + 105));
        add(QStringLiteral("<element type=\"LABEL\" sx=\"%1\" sy=\"%2\" ex=\"%3\" ey=\"%2\" text=\"Room %4\" size=\"10\"/>")
                .arg(x + 30).arg(y + 90).arg(x + 120).arg(room));
        add(QStringLiteral("<element type=\"AREA\" sx=\"%1\" sy=\"%2\" ex=\"%3\" ey=\"%4\" objectId=\"%5\"/>")
                .arg(x + 15).arg(y + 15).arg(x + 135).arg(y + 135).arg(room + 1));
    }
    return text + QStringLiteral("</scene>\n");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BenchSupport::installQuietLog();
    initQmlKitResources();
    const int count = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 1000;
    QTextStream out(stdout);

    CGraphicScene scene;
    scene.setSize(QSizeF(1950, 1500));
    const QString document = planDocument(count);
    QElapsedTimer timer;
    timer.start();
    scene.loadXML(document);
    out << "loadXML of " << count << " items: " << elapsedMs(timer) << " ms (target 1000)\n";

    auto *walls = qobject_cast<CGraphicCanvas *>(scene.layout(CGraphics::WALL));
    timer.restart();
    walls->refrash();
    walls->refrashMask();
    out << "wall canvas picture + mask rebuild: " << elapsedMs(timer) << " ms (target 100)\n";

    const auto doors = scene.items(CGraphics::DOOR);
    QImage layer(1950, 1500, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    timer.restart();
    {
        QPainter painter(&layer);
        for (CGraphicItem *door : doors) {
            const CGraphicPaintedItem *visual = door->paintedItem();
            painter.save();
            painter.translate(visual->x(), visual->y());
            CGraphicPainter::paint(door, &painter);
            painter.restore();
        }
    }
    out << "door layer paint (" << doors.size() << " doors): " << elapsedMs(timer) << " ms (target 8)\n";
    out << "peak memory: " << BenchSupport::statusKilobytes("VmHWM:") << " kB\n";
    return 0;
}
