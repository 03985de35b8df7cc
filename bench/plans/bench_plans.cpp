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
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QTextStream>

#include <memory>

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

// A plain layer of the plan's size painted as a whole, as the plan pages
// drew their layers: the bottom one the plan as one finished picture, the
// others a sparse drawing on a transparent ground.
class PlainLayer : public QQuickPaintedItem
{
public:
    PlainLayer(QQuickItem *parent, const QImage &picture, int lines)
        : QQuickPaintedItem(parent), image(picture), lineCount(lines)
    {
        setSize(QSizeF(2000, 2000));
    }
    void paint(QPainter *painter) override
    {
        if (!image.isNull())
            painter->drawImage(0, 0, image);
        painter->setPen(QColor(0x6D, 0x74, 0x80));
        for (int line = 1; line <= lineCount; ++line) {
            const int at = line * 2000 / (lineCount + 1);
            painter->drawLine(at, 0, at, 1999);
            painter->drawLine(0, at, 1999, at);
        }
    }

private:
    QImage image;
    int lineCount = 0;
};

// A window of an operator's size with a clipping view onto a plan 2000 x
// 2000, as the plan pages show it.
struct PlanWindow
{
    PlanWindow()
    {
        window.resize(1280, 800);
        viewport = new QQuickItem(window.contentItem());
        viewport->setSize(QSizeF(1280, 800));
        viewport->setClip(true);
        window.show();
    }
    // One frame drawn as the window would: the time in nanoseconds.
    qint64 frame()
    {
        QElapsedTimer clock;
        clock.start();
        const QImage shown = window.grabWindow();
        Q_UNUSED(shown)
        return clock.nsecsElapsed();
    }
    QQuickWindow window;
    QQuickItem *viewport = nullptr;
};

struct FrameFigures
{
    QVector<qint64> scroll;
    QVector<qint64> zoom;
};

// Scrolls the content across and back, then zooms in and out around the middle.
FrameFigures moveAround(PlanWindow &view, QQuickItem *content)
{
    FrameFigures figures;
    for (int step = 0; step < 120; ++step) {
        const int phase = step % 60;
        const double offset = (phase < 30 ? phase : 60 - phase) * 20.0;
        content->setPosition(QPointF(-offset, -offset / 2));
        figures.scroll.append(view.frame());
    }
    content->setPosition(QPointF(-360, -600));
    content->setTransformOrigin(QQuickItem::Center);
    for (int step = 0; step < 60; ++step) {
        const int phase = step % 30;
        content->setScale(1.0 + 0.05 * (phase < 15 ? phase : 30 - phase));
        figures.zoom.append(view.frame());
    }
    content->setScale(1.0);
    return figures;
}

void printFrames(QTextStream &out, const char *what, const QVector<qint64> &plan, const QVector<qint64> &reference,
    const QVector<qint64> &picture)
{
    const double median = BenchSupport::percentile(plan, 0.5);
    const double referenceMedian = BenchSupport::percentile(reference, 0.5);
    const double pictureMedian = BenchSupport::percentile(picture, 0.5);
    out << "  " << what << ": median " << median << " ms (reference, three plain layers: " << referenceMedian
        << " ms, " << (referenceMedian > 0 ? median / referenceMedian : 0.0)
        << "x; target <= 2x; one finished picture: " << pictureMedian << " ms, "
        << (pictureMedian > 0 ? median / pictureMedian : 0.0) << "x), 99th percentile "
        << BenchSupport::percentile(plan, 0.99) << " ms (reference " << BenchSupport::percentile(reference, 0.99)
        << " ms; target <= 50 ms), worst " << BenchSupport::percentile(plan, 1.0) << " ms\n";
}

// A plan of the item count shown in view mode: the first frame after the
// document is read, the memory that adds, and the frames of scrolling and
// zooming against the same window showing three plain painted layers (and,
// beside it, the plan as one finished picture).
void viewFigures(QTextStream &out, int count, bool watched)
{
    out << "plan of " << count << " items in a 1280 x 800 window, " << (watched ? "watched" : "in the editor") << ":\n";
    QImage picture;
    FrameFigures planFrames;
    {
        PlanWindow view;
        view.frame();
        const qint64 before = BenchSupport::statusKilobytes("VmRSS:");
        QElapsedTimer clock;
        clock.start();
        auto *scene = new CGraphicScene(view.viewport);
        scene->setSize(QSizeF(2000, 2000));
        scene->setViewMode(watched);
        scene->loadXML(planDocument(count));
        view.frame();
        const double first = elapsedMs(clock);
        const qint64 added = BenchSupport::statusKilobytes("VmRSS:") - before;
        out << "  first frame " << first << " ms (target <= 1000 ms), memory added " << added / 1024
            << " MiB (target <= 150 MiB)\n";
        planFrames = moveAround(view, scene);
        picture = scene->window()->grabWindow();
        delete scene;
    }
    QImage whole(2000, 2000, QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::white);
    {
        QPainter painter(&whole);
        painter.drawImage(0, 0, picture);
    }
    // The reference: three plain 2000 x 2000 painted layers drawn in the GUI
    // thread, as the plan pages drew a plan.
    FrameFigures layersFrames;
    {
        PlanWindow reference;
        auto *content = new QQuickItem(reference.viewport);
        content->setSize(QSizeF(2000, 2000));
        new PlainLayer(content, whole, 0);
        new PlainLayer(content, QImage(), 13);
        new PlainLayer(content, QImage(), 10);
        reference.frame();
        layersFrames = moveAround(reference, content);
    }
    // Beside it, the least a plan view can draw: the same window showing the
    // plan as one finished picture.
    FrameFigures pictureFrames;
    {
        PlanWindow reference;
        auto *content = new QQuickItem(reference.viewport);
        content->setSize(QSizeF(2000, 2000));
        new PlainLayer(content, whole, 0);
        reference.frame();
        pictureFrames = moveAround(reference, content);
    }
    printFrames(out, "scrolling", planFrames.scroll, layersFrames.scroll, pictureFrames.scroll);
    printFrames(out, "zooming", planFrames.zoom, layersFrames.zoom, pictureFrames.zoom);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QSG_RENDER_LOOP", "basic");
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
    // The window draws the canvas's tiles as it shows them; its whole
    // picture, as a copy, costs the same drawing at once.
    const QPixmap whole = walls->picture();
    Q_UNUSED(whole)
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
    out.flush();

    const QStringList sizes = argc > 2 ? QString::fromLatin1(argv[2]).split(QLatin1Char(','))
                                       : QStringList { QStringLiteral("1"), QStringLiteral("1000"), QStringLiteral("5000") };
    // The memory a plan adds is exact for the first plan of a run only: later
    // ones reuse what the earlier ones gave back. One size and one mode a run
    // ("watched" or "editor" as the third argument) gives exact figures.
    const QString mode = argc > 3 ? QString::fromLatin1(argv[3]) : QString();
    for (const QString &size : sizes) {
        for (bool watched : { true, false }) {
            if (mode.isEmpty() || mode == (watched ? QLatin1String("watched") : QLatin1String("editor"))) {
                viewFigures(out, size.toInt(), watched);
                out.flush();
            }
        }
    }
    return 0;
}
