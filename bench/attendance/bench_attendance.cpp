// Figures of the monthly timesheet: the join of its four lists and the
// rebuild of the table for many persons, the reading of every cell, and the
// frames of the timesheet page while its table scrolls a row a frame.
#include "benchsupport.h"
#include "clighthub.h"
#include "cobjectlist.h"
#include "cobjectprovider.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "cworktimemodel.h"
#include "qmlkitresources.h"
#include "qmlregistry.h"
#include "rpctestsupport.h"
#include "sectionpageresources.h"
#include "testcertificates.h"
#include "treeresources.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>

namespace {

using BenchSupport::waitForSignal;

// Persons on two duties, their duty days, a rule use on every fifth day and a
// result on every working day.
void fillStore(CTestPeer *peer, int persons)
{
    using Section = CPeerSectionStore::Section;
    // Each column carries its type, and the fields lay those columns out flat. A "Std" column
    // gives one field, while a reference gives two: "person" of type "Persons" becomes person_id
    // and person_name. Columns and fields of a section have to be changed together, in the same
    // order.
    Section personRows;
    personRows.columns = { { "id", "Std" }, { "person", "Persons" }, { "post", "Posts" }, { "duty", "Duties" } };
    personRows.fields = QStringList { "id", "person_id", "person_name", "post_id", "post_name", "duty_id", "duty_name" };
    Section dutyRows;
    dutyRows.columns = { { "id", "Std" }, { "duty", "Duties" }, { "day", "Std" }, { "work", "Std" } };
    dutyRows.fields = QStringList { "id", "duty_id", "duty_name", "day", "work" };
    Section ruleRows;
    ruleRows.columns = { { "id", "Std" }, { "person", "Persons" }, { "day", "Std" }, { "code", "Std" },
        { "color", "Std" }, { "name", "Std" } };
    ruleRows.fields = QStringList { "id", "person_id", "person_name", "day", "code", "color", "name" };
    Section resultRows;
    resultRows.columns = { { "id", "Std" }, { "person", "Persons" }, { "day", "Std" }, { "count", "Std" } };
    resultRows.fields = QStringList { "id", "person_id", "person_name", "day", "count" };
    int dutyId = 1;
    for (int duty = 1; duty <= 2; ++duty) {
        // Duty 1 rests on days 6, 7, 13, 14 and so on. Duty 2 works when day % 4 is 0 or 1, so
        // days 1, 4 and 5 are on while 2 and 3 are off. The id runs on over both duties, which
        // keeps the 62 rows apart.
        for (int day = 1; day <= 31; ++day)
            dutyRows.rows.append({ { "id", dutyId++ }, { "duty_id", duty }, { "day", day },
                { "work", duty == 1 ? day % 7 != 6 && day % 7 != 0 : day % 4 < 2 } });
    }
    // Both ids count over all persons, not per person, so that no two rows of a section share one.
    int ruleId = 1;
    int resultId = 1;
    for (int id = 1; id <= persons; ++id) {
        // Persons 3, 6, 9 and so on take duty 2, the others duty 1.
        const int duty = id % 3 == 0 ? 2 : 1;
        personRows.rows.append({ { "id", id }, { "person_id", id },
            { "person_name", QStringLiteral("Surname%1 Name Patronymic").arg(id) }, { "post_id", id % 20 },
            { "post_name", QStringLiteral("Post %1").arg(id % 20) }, { "duty_id", duty },
            { "duty_name", duty == 1 ? "Five days" : "Shifts" } });
        // A person gets a rule use on the days with the same remainder by 5 as the id: person 7 on
        // days 2, 7, 12, 17, 22 and 27. Results are numbers from 0 to 8. With 2000 persons this
        // makes 12400 rule uses and 62000 results.
        for (int day = 1; day <= 31; ++day) {
            if (day % 5 == id % 5)
                ruleRows.rows.append({ { "id", ruleId++ }, { "person_id", id }, { "day", day }, { "code", "RW" },
                    { "color", "#42A5F6" }, { "name", "Remote work" } });
            resultRows.rows.append({ { "id", resultId++ }, { "person_id", id }, { "day", day },
                { "count", (id + day) % 9 } });
        }
    }
    // Taken by reference, so the sections land in the peer's own scenario. They have to be there
    // before the model asks for its lists.
    auto &sections = peer->scenario().sections();
    sections.setSection("WorkAccountingPersons", personRows);
    sections.setSection("WorkAccountingDuties", dutyRows);
    sections.setSection("WorkAccountingRulesUse", ruleRows);
    sections.setSection("WorkAccountingResults", resultRows);
}

} // namespace

// Runs the stages in a fixed order: environment, peer with data, session, model, page, teardown.
// Each stage uses what the one before left, so a failed one ends the run with 1 instead of
// printing figures of nothing.
int main(int argc, char **argv)
{
    // Settings go to a directory that is removed at the end, so the user's own neither shape the
    // figures nor get changed.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // The platform plug-in is picked while QGuiApplication is constructed, so this choice has to
    // come before it. A platform or display that is already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BenchSupport::installQuietLog();
    // The first argument is the number of persons; text that is not a number gives 0.
    const int persons = app.arguments().value(1, QStringLiteral("2000")).toInt();
    QTextStream out(stdout);
    if (!TestCertificates::available()) {
        out << "bench_attendance: no test certificates in " << TestCertificates::directory()
            << " (run the tests once first)" << Qt::endl;
        return 1;
    }
    RpcTest::useTestCertificates();
    out << "bench_attendance: " << persons << " persons x 31 days on " << QGuiApplication::platformName()
        << Qt::endl;

    auto *hub = new CLightHub;
    g_DATAPROVIDER = hub;
    CTestPeer *peer = RpcTest::startPeer();
    if (!peer)
        return 1;
    fillStore(peer, persons);
    CRpcServer *server = RpcTest::connectServer(hub->rpcController(), 1, *peer);
    // The session may already be open when connectServer returns. Its signal would then be past,
    // and waiting for it would last the whole time-out, so the state is asked first.
    if (!server->isActive() && !waitForSignal(hub, &CLightHub::connected))
        return 1;

    // The clock starts before the constructor, so the figure holds the requests and replies of the
    // lists as well as the join.
    QElapsedTimer timer;
    timer.start();
    auto *model = new CWorkTimeModel(nullptr, 3, 2024, 1);
    if (!waitForSignal(model, &CWorkTimeModel::updated))
        return 1;
    out << "four lists read and joined: " << timer.elapsed() << " ms (" << model->objectResults()->rowCount()
        << " results, " << model->objectRules()->rowCount() << " rule uses)" << Qt::endl;

    // Called by name through the meta-object. Model and caller live in one thread, so the call is
    // direct and has finished when the time is read.
    timer.restart();
    QMetaObject::invokeMethod(model, "view");
    out << "join and rebuild (" << model->rowCount() << " rows): " << timer.elapsed() << " ms (target 1000)"
        << Qt::endl;

    // The sum is printed so that the reads have a visible result and cannot be dropped as unused.
    // Sizes of the texts stand in for their contents.
    timer.restart();
    qint64 sum = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int day = 1; day <= 31; ++day)
            sum += model->code(row, day).size() + model->color(row, day).size()
                + model->background(row, day).size() + model->result(row, day);
    }
    out << "every cell read (code, colours, result): " << timer.elapsed() << " ms (check " << sum << ")"
        << Qt::endl;

    // The page scrolled a row a frame.
    initQmlKitResources();
    initSectionPageResources();
    initTreeResources();
    // Types and resources have to be registered before setSource, which resolves the page's
    // imports and files.
    registerQmlTypes();
    auto *page = new QObject;
    auto *provider = new CObjectProvider(page);
    QQuickView view;
    // Set before the page loads, so its bindings find these names at their first evaluation.
    view.rootContext()->setContextProperty("provider", provider);
    view.rootContext()->setContextProperty("model", model);
    view.rootContext()->setContextProperty("screen", 0);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(1600, 900);
    view.setSource(QUrl(QStringLiteral("qrc:/Dialogs/WorkAccountingView.qml")));
    // A page from the resources loads synchronously, so the status is already final here.
    if (view.status() != QQuickView::Ready) {
        out << "the page did not load" << Qt::endl;
        return 1;
    }
    view.show();
    // Found by objectName, so renaming the table in the page ends the run here with 1. The same
    // happens when it has no flickableItem.
    QQuickItem *table = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("table"));
    QObject *flickable = table ? table->property("flickableItem").value<QObject *>() : nullptr;
    if (!flickable)
        return 1;
    // Waits for the first frame and then for half a second more, so that start-up work stays out
    // of the frame times. A time-out is not an error here.
    waitForSignal(&view, &QQuickWindow::frameSwapped, 5000);
    QTest::qWait(500);

    // Frames of the page redrawn in place (the renderer's own share), then
    // frames with the table a row further each.
    const double start = flickable->property("contentY").toDouble();
    // Times the gaps between swapped frames, each swap asking for the next. The loop is the
    // receiver of the signal, so the handler runs in this thread even when the render thread emits
    // it, and may set properties of the page.
    const auto measure = [&](bool scroll) {
        const int frames = 300;
        QVector<qint64> times;
        QElapsedTimer frame;
        QEventLoop loop;
        int done = 0;
        const QMetaObject::Connection swapped = QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, [&] {
            // The first swap only starts the clock, as no earlier one exists to measure from. So
            // 301 swaps give 300 times.
            if (done > 0)
                times.append(frame.nsecsElapsed());
            if (++done > frames) {
                loop.quit();
                return;
            }
            frame.restart();
            // The position is counted from the start and wraps: 199 steps down is 6965 pixels, and
            // step 200 is back at the start. This bounds the scrolled range.
            if (scroll)
                flickable->setProperty("contentY", start + 35.0 * (done % 200));
            // Without this request an unchanged scene would draw no further frame, and the loop
            // would idle until its time-out.
            view.update();
        });
        frame.start();
        view.update();
        // Ends the loop after a minute if the window gets no frames; the figures then come from
        // the frames that did arrive.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(swapped);
        // The mean below divides by the number of times, and the percentiles index into them, so
        // none at all prints nothing.
        if (times.isEmpty())
            return;
        std::sort(times.begin(), times.end());
        qint64 total = 0;
        for (qint64 t : qAsConst(times))
            total += t;
        // The times are sorted, so the percentiles are plain positions: of 300, the median is at
        // index 150 and the 95th at 285.
        out << (scroll ? "table scrolled a row a frame (" : "page redrawn in place (") << times.size()
            << " frames): mean " << QString::number(total / times.size() / 1e6, 'f', 2) << " ms, median "
            << QString::number(times.at(times.size() / 2) / 1e6, 'f', 2) << " ms, 95th "
            << QString::number(times.at(times.size() * 95 / 100) / 1e6, 'f', 2) << " ms"
            << (scroll ? " (target 16)" : "") << Qt::endl;
    };
    measure(false);
    measure(true);
    // The high-water mark of the whole process, from its start. An unreadable field gives -1,
    // which the integer division turns into 0.
    out << "peak memory: " << BenchSupport::statusKilobytes("VmHWM:") / 1024 << " MiB" << Qt::endl;

    // The page goes first, as its bindings still use the provider and the model. The peer goes
    // last, after the hub that is connected to it.
    view.setSource(QUrl());
    delete page;
    delete model;
    RpcTest::releaseHub(hub);
    delete peer;
    return 0;
}
