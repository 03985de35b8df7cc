// The access events page's cells under live events: a window of 40 rows of
// 10 painted cells over a journal of 150 loaded rows, 200 pushed events a
// second appended live. The model announces them with `updated` (the rows of
// events close together at once) and every cell looks whether its row
// changed; the figure is the time of Qt Quick's synchronisation
// step per frame, which is where the cells' updatePaintNode runs (the basic
// render loop, as the pages' QQuickWidgets paint in the GUI thread).
#include "benchsupport.h"
#include "ceventcameradelegate.h"
#include "ceventdoublestringdelegate.h"
#include "ceventiconeddelegate.h"
#include "ceventinfodelegate.h"
#include "ceventpersondelegate.h"
#include "ceventsmodel.h"
#include "journalfixture.h"
#include "qmlkitresources.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <time.h>

namespace {

constexpr int visibleRows = 40;
constexpr int loadedRows = 150;
constexpr int rowHeight = 35;
constexpr int pushInterval = 5; // milliseconds: 200 events a second

// One list serves twice: loaded() takes its field names from headerOf(columns), and main hands the
// same list to load(). A column changed here therefore reaches both, and the values stay under
// their own fields.
const QStringList columns { "id:Std", "period:Std", "type:Std", "direction:Std", "person:Persons", "post:Posts",
    "district:Districts", "device:SkudDevices", "channel:SkudChannels", "body:Std", "temperature:Std",
    "category:Std", "entry_camera:Std", "exit_camera:Std" };

// Builds both the loaded rows and the pushed events, so all differ by id alone apart from the
// time. Id 3 gets type 4, direction 1 and temperature 36.6; id 40 wraps back to type 1, which
// keeps the types within 1 to 40.
QVariantMap event(int id)
{
    return { { "operation", "insert" }, { "id", id }, { "period", QDateTime::currentDateTime() }, { "type", 1 + id % 40 },
        { "direction", id % 2 }, { "person_id", 1 }, { "person_name", "Ivanov Ivan Ivanovich" }, { "post_id", 2 },
        { "post_name", "Guard" }, { "district_id", 3 }, { "district_name", "Office" }, { "device_id", 4 },
        { "device_name", "Controller 1" }, { "channel_id", 5 }, { "channel_name", "Main entrance" },
        { "body", "00FF00FF" }, { "temperature", id % 3 ? 0.0 : 36.6 }, { "category", 1 },
        { "entry_camera", id % 2 }, { "exit_camera", 0 } };
}

// The loaded rows in the map's field order.
TRows loaded()
{
    // section('&', 1) drops the text up to and including the first ampersand; the rest is one
    // field name per line. A header "a&b\nc" would give the fields b and c.
    const QStringList fields = QString::fromUtf8(headerOf(columns)).section('&', 1).split('\n');
    TRows rows;
    for (int i = 0; i < loadedRows; ++i) {
        const QVariantMap values = event(i + 1);
        QVector<QVariant> row;
        // A field that event() does not supply still adds an invalid QVariant, so every row is as
        // long as the field list and later values do not shift.
        for (const QString &field : fields)
            row << values.value(field);
        rows << row;
    }
    return rows;
}

// The monotonic clock is not moved by a change of the system time, so two readings can be
// subtracted. The seconds are widened to 64 bits before the multiplication; 2 s and 5 ns give
// 2000000005.
qint64 nowNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Takes the samples by value, so sorting leaves the caller's order alone. The index is size times
// share, cut to a whole number: four samples at 0.5 give index 2. A share of 1.0 would point one
// past the end, and qMin brings it back to the largest sample. Nanoseconds go in, milliseconds
// come out.
double percentile(QVector<qint64> values, double share)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(qMin(values.size() - 1, int(values.size() * share))) / 1e6;
}

// The columns of the access events page: the cell and its width.
QQuickItem *makeCell(int column, QQuickItem *parent, CEventsModel *model)
{
    // The cases differ in type and field names but end in one setModel call through this base
    // pointer. Each branch has to assign it, or that call would go through null.
    CJournalDelegate *cell = nullptr;
    switch (column) {
    case 0:
    case 1: {
        auto *camera = new CEventCameraDelegate(parent);
        camera->setField(column == 0 ? "entry_camera" : "exit_camera");
        cell = camera;
        break;
    }
    case 2: {
        auto *period = new CEventDoubleStringDelegate(parent);
        period->setFirst("time");
        period->setSecond("date");
        cell = period;
        break;
    }
    case 3:
        cell = new CEventPersonDelegate(parent);
        break;
    case 4:
    case 6: {
        auto *lines = new CEventDoubleStringDelegate(parent);
        lines->setFirst(column == 4 ? "post" : "channel");
        lines->setSecond(column == 4 ? "district" : "device");
        cell = lines;
        break;
    }
    case 5:
    case 7: {
        auto *iconed = new CEventIconedDelegate(parent);
        iconed->setField(column == 5 ? "direction" : "type");
        cell = iconed;
        break;
    }
    case 8:
        cell = new CEventInfoDelegate(parent);
        break;
    // Of the ten columns this is the last, 9: the device above the channel, the reverse of column
    // 6. As the default it also leaves no column number without a cell.
    default: {
        auto *lines = new CEventDoubleStringDelegate(parent);
        lines->setFirst("device");
        lines->setSecond("channel");
        cell = lines;
        break;
    }
    }
    cell->setModel(model);
    return cell;
}

// Indexed by the same column number as makeCell's switch, so the two change together. The widths
// add up to 1395, which with 40 rows of 35 makes a window of 1395 by 1400.
const int widths[] = { 35, 35, 75, 200, 200, 100, 200, 200, 200, 150 };

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before Qt Quick creates its render loop. The threaded loop would synchronise
    // on a thread of its own, and the handlers below would then write syncs from there.
    qputenv("QSG_RENDER_LOOP", "basic");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Read after the platform default above, so an offscreen platform chosen there counts too. A
    // backend or platform given in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    BenchSupport::installQuietLog();
    initQmlKitResources();
    const int seconds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 10;
    QTextStream out(stdout);

    CEventsModel model;
    load(model, columns, loaded());

    // Locals are destroyed in reverse order, so the window goes before the model that its cells
    // read.
    QQuickWindow window;
    window.setColor(Qt::white);
    int total = 0;
    for (int w : widths)
        total += w;
    window.resize(total, visibleRows * rowHeight);
    int cells = 0;
    for (int row = 0; row < visibleRows; ++row) {
        int x = 0;
        for (int column = 0; column < 10; ++column) {
            QQuickItem *cell = makeCell(column, window.contentItem(), &model);
            cell->setPosition(QPointF(x, row * rowHeight));
            cell->setSize(QSizeF(widths[column], rowHeight));
            // The row is set by name through the meta-object. A misspelt name would not stop the
            // build; it would just add a dynamic property and leave the cell's row unset.
            cell->setProperty("row", row);
            x += widths[column];
            ++cells;
        }
    }

    QVector<qint64> syncs;
    qint64 syncStart = 0;
    // Direct connections run inside the signal's emission, so the two readings enclose the
    // synchronisation step itself. Queued ones would read the clock some time later.
    QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window, [&] { syncStart = nowNs(); },
        Qt::DirectConnection);
    QObject::connect(&window, &QQuickWindow::afterSynchronizing, &window,
        [&] { syncs << nowNs() - syncStart; }, Qt::DirectConnection);
    window.show();

    int pushed = 0;
    QTimer pushes;
    // Ids go on from the loaded rows: the first push is 151, the next 152. The counter also gives
    // the number of events reported at the end.
    QObject::connect(&pushes, &QTimer::timeout, &model,
        [&] { model.receivedEvent(1, "Events", event(loadedRows + 1 + pushed++)); });
    QTimer warmUp;
    warmUp.setSingleShot(true);
    // The first second covers showing the window and its first frames; their samples are dropped
    // before the pushes start. The quit timer adds the same 1000 ms, so the measured stretch keeps
    // its full length.
    QObject::connect(&warmUp, &QTimer::timeout, &pushes, [&] {
        syncs.clear();
        pushes.start(pushInterval);
    });
    warmUp.start(1000);
    QTimer::singleShot(1000 + seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();

    out << "painted journal cells, " << QGuiApplication::platformName() << " platform, "
        << (qgetenv("QT_QUICK_BACKEND") == "software" ? "software" : "OpenGL") << " renderer" << Qt::endl;
    out << visibleRows << " rows x 10 cells (" << cells << "), " << pushed << " events pushed in " << seconds
        << " s, rows held " << model.cachedRows() << Qt::endl;
    out << "frames " << syncs.size() << ", updatePaintNode of all cells per frame: median " << percentile(syncs, 0.5)
        << " ms, 99th " << percentile(syncs, 0.99) << " ms, longest " << percentile(syncs, 1.0)
        << " ms (target <= 4 ms)" << Qt::endl;
    out << "resident peak " << BenchSupport::statusKilobytes("VmHWM:") / 1024 << " MiB" << Qt::endl;
    return 0;
}
