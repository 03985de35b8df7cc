// Scrolls a tree view over a generated tree of many rows step by step and
// prints the GUI time per step (rebinding the rows, then the synchronisation
// in which the scene graph takes the new texts and icons while the GUI thread
// waits), the time until the frame is on screen, and the heap the view takes
// at a small and at the large tree size.
#include "cdatacollection.h"
#include "cpeercollections.h"
#include "ctreemodel.h"
#include "ctreeview.h"
#include "ctreeviewprivate.h"
#include "cverticalscroller.h"
#include "treeresources.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <malloc.h>

namespace {

// Adds the bytes in use in malloc's arenas (uordblks) to those in blocks mapped directly by mmap
// (hblkhd); large allocations can go the second way and would be missing from the first field
// alone.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

QByteArray generatedTree(int rows)
{
    QVector<CPeerCollections::Record> records;
    records.reserve(rows);
    // The last member varies with the id, so the rows differ: id 35 gets 2 in both leading bytes,
    // id 10 in the first only, id 7 in the second only and id 1 in neither.
    for (int id = 1; id <= rows; ++id)
        records.append({ id, QString("Person %1").arg(id), QString("Tab %1").arg(id), 0,
            { quint8(id % 5 == 0 ? 2 : 0), quint8(id % 7 == 0 ? 2 : 0), 0, 0 } });
    return CPeerCollections::body(records);
}

struct Figures {
    double median = 0;
    double p95 = 0;
    double worst = 0;
};

// Takes a copy because it sorts. No values give all zeros. Both positions are plain indexes
// without interpolation: 400 values give index 200 for the median and 380 for p95.
Figures figuresOf(QVector<double> values)
{
    Figures result;
    if (values.isEmpty())
        return result;
    std::sort(values.begin(), values.end());
    result.median = values.at(values.size() / 2);
    result.p95 = values.at(qMin(values.size() - 1, int(values.size() * 0.95)));
    result.worst = values.last();
    return result;
}

// Waits for the next frame on screen; false after a second without one.
bool waitForFrame(QQuickWindow &window)
{
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    // The signal can come from a render thread; with the loop as context object the lambda runs in
    // the loop's own thread, and the connection ends with the loop.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&loop] { loop.exit(0); });
    timeout.start(1000);
    return loop.exec() == 0;
}

struct Run {
    size_t viewHeap = 0;
    int rowItems = 0;
    Figures gui;
    Figures rebind;
    Figures sync;
    Figures frame;
};

Run scroll(int rows, int steps)
{
    Run run;
    CDataCollection collection("PersonsNew");
    collection.onServerConnected(1);
    collection.applySelect(1, generatedTree(rows));
    CTreeModel model(&collection);

    // Taken once the collection and the model are built, so that their memory stays out of the
    // view's figure.
    const size_t before = heapInUse();
    QQuickWindow window;
    window.setColor(Qt::white);
    window.resize(400, 600);
    CTreeView view(window.contentItem());
    view.setSize(QSizeF(400, 600));
    view.setModel(&model);
    window.show();
    waitForFrame(window);

    QElapsedTimer syncClock;
    double syncMs = 0;
    // A direct connection runs both lambdas at the moment of the signal, even in a render thread.
    // A queued one would measure event delivery in the GUI thread instead.
    QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window, [&] { syncClock.start(); },
        Qt::DirectConnection);
    QObject::connect(&window, &QQuickWindow::afterSynchronizing, &window,
        [&] { syncMs = syncClock.nsecsElapsed() / 1e6; }, Qt::DirectConnection);

    QVector<double> gui, rebind, sync, frame;
    // Spreads the steps over the tree at 30 units a row: 100000 rows in 400 steps move 7500 at a
    // time, 1000 rows 75. The minimum of 30 applies when there are fewer rows than steps.
    const double stride = qMax(30.0, double(rows) * 30 / steps);
    for (int step = 0; step < steps; ++step) {
        QElapsedTimer clock;
        clock.start();
        view.scroller()->scrollOn(stride);
        const double rebound = clock.nsecsElapsed() / 1e6;
        // Synchronisation runs later, inside waitForFrame; after this reset a frame without one
        // counts as 0 and not as the previous step's time.
        syncMs = 0;
        if (!waitForFrame(window))
            break;
        // The clock has run since before scrollOn, so this time includes the rebinding and the
        // synchronisation.
        const double shown = clock.nsecsElapsed() / 1e6;
        rebind << rebound;
        sync << syncMs;
        gui << rebound + syncMs;
        frame << shown;
    }
    run.viewHeap = heapInUse() - before;
    run.rowItems = view.innerView()->rows().size();
    run.gui = figuresOf(gui);
    run.rebind = figuresOf(rebind);
    run.sync = figuresOf(sync);
    run.frame = figuresOf(frame);
    return run;
}

void print(const char *what, const Figures &f)
{
    std::printf("  %-34s median %6.3f ms  p95 %6.3f ms  worst %6.3f ms\n", what, f.median, f.p95, f.worst);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    initTreeResources();
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const int steps = argc > 2 ? QByteArray(argv[2]).toInt() : 400;
    QQuickWindow probe;
    std::printf("tree view, %d steps of scrolling, renderer %s\n", steps,
        probe.rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL ? "OpenGL" : "software");
    for (int size : { 1000, rows }) {
        const Run run = scroll(size, steps);
        std::printf("%d rows: %d row items, view heap %.1f KiB after scrolling\n", size, run.rowItems,
            run.viewHeap / 1024.0);
        print("GUI per step (rebind + sync)", run.gui);
        print("  rebind", run.rebind);
        print("  scene-graph sync", run.sync);
        print("frame (step to frame on screen)", run.frame);
    }
    return 0;
}
