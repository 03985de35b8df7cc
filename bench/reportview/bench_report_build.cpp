// The build of a report as the report view runs it: a generated document of
// 12 fields is parsed, walked and laid out in the engine's worker thread, and
// the GUI thread waits for updated(); then the GUI thread shows it down to
// level 1, collapses and expands one group, expands everything, and the
// worker's end releases the engine. Prints milliseconds per stage and the
// peak memory of each case, every case in a process of its own.
//
// The parse and layout times are the engine's own debug lines; the walk is
// what remains of the build (blocks made and measured, chart data).
//
// Then, side by side in the same run, documents of 50,000 and 200,000 rows
// (two group levels, five indicators, one per aggregate method) written to a
// file and built from it, against report_build_reference.py doing the same
// conversions, grouping, aggregates, sorts and totals with pandas on the
// same file: build time and peak memory of each side and their ratios.
//
// Last, stopping (bin/bench_report_build --stop alone): a report browser is
// given a 50,000-row document 10 times within 300 ms and then deleted, three
// times over: how long the deletion held the GUI thread, how long until the
// last worker had ended, and the resident memory before, at the deletion
// and after.
#include "creportbackend.h"
#include "creportbrowser.h"
#include "creportdataitem.h"
#include "creportfield.h"
#include "creportmapindex.h"
#include "creportresult.h"
#include "creportrowindex.h"
#include "creportsettings.h"
#include "creportstyle.h"
#include "creporttextcache.h"
#include "reportfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>

namespace {
double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Milliseconds the parser and the layout report in their debug lines.
qint64 parseMs = 0;
qint64 layoutMs = 0;
QtMessageHandler defaultHandler = nullptr;

void collectStageTimes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static const QRegularExpression parserStage(QStringLiteral("^(Read json|Create [a-z]+): (\\d+)$"));
    static const QRegularExpression layout(QStringLiteral("updateMapIndexes\\(\\) (\\d+) msec\\.$"));
    if (type == QtDebugMsg) {
        const QRegularExpressionMatch stage = parserStage.match(message);
        if (stage.hasMatch()) {
            parseMs += stage.captured(2).toLongLong();
            return;
        }
        const QRegularExpressionMatch laidOut = layout.match(message);
        if (laidOut.hasMatch()) {
            layoutMs += laidOut.captured(1).toLongLong();
            return;
        }
        return;
    }
    defaultHandler(type, context, message);
}

CReportRowIndex *firstGroupRow(const CReportBackend &engine)
{
    for (CReportMapIndex *block : engine.map()) {
        if (block->type() == CReportMapIndex::GroupRow)
            return static_cast<CReportRowIndex *>(block);
    }
    return nullptr;
}

// Measures the texts of every laid-out row's cells once directly and once
// through a fresh cache, as the rows measure them in their build.
QString compareTextCache(const CReportBackend &engine)
{
    struct Text
    {
        QString text;
        int width;
        QFont font;
    };
    QVector<Text> texts;
    const double groupWidth = engine.settings()->groupWidth();
    for (CReportMapIndex *block : engine.map()) {
        if (block->type() != CReportMapIndex::GroupRow && block->type() != CReportMapIndex::RecordRow)
            continue;
        const auto *row = static_cast<CReportRowIndex *>(block);
        for (const CReportDataItem *cell : row->cells()) {
            const double width = cell->field()->isGrouped() ? groupWidth : cell->field()->width();
            texts.append({ cell->text(), int(width - 6), row->font() });
        }
    }
    QElapsedTimer timer;
    timer.start();
    qint64 direct = 0;
    for (const Text &text : qAsConst(texts))
        direct += gStyle->textHeight(text.text, QRect(0, 0, text.width, 10), text.font);
    const qint64 directMs = timer.restart();
    CReportTextCache cache;
    qint64 cached = 0;
    for (const Text &text : qAsConst(texts))
        cached += cache.textHeight(text.text, text.width, text.font);
    const qint64 cachedMs = timer.elapsed();
    return QStringLiteral("cell texts: %1 (%2 distinct), measured directly %3 ms, through the cache %4 ms%5")
        .arg(texts.size())
        .arg(cache.size())
        .arg(directMs)
        .arg(cachedMs)
        .arg(direct == cached ? QString() : QStringLiteral(", HEIGHTS DIFFER"));
}

int runCase(int rows, int levels, const QString &file = QString())
{
    QTextStream out(stdout);
    ReportFixtureOptions options;
    options.rows = rows;
    options.levels = levels;
    options.charts = 2;
    QByteArray document;
    if (file.isEmpty()) {
        document = ReportFixture::document(options);
    } else {
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly))
            return 1;
        document = source.readAll();
    }
    const double peakBefore = peakMegabytes();

    QLoggingCategory::setFilterRules(
        QStringLiteral("tessarin.reports.debug=true\ntessarin.reportview.debug=true"));
    defaultHandler = qInstallMessageHandler(collectStageTimes);

    QThread worker;
    auto *engine = new CReportBackend;
    engine->setSource(document);
    engine->moveToThread(&worker);
    QObject::connect(&worker, &QThread::started, engine, &CReportBackend::started);
    QObject::connect(&worker, &QThread::finished, engine, &CReportBackend::finished);
    QEventLoop wait;
    QObject::connect(engine, &CReportBackend::updated, &wait, &QEventLoop::quit);

    QElapsedTimer timer;
    timer.start();
    worker.start();
    wait.exec();
    const qint64 buildMs = timer.elapsed();
    const qint64 firstLayoutMs = layoutMs;
    const int blocks = engine->map().size();
    const double peakBuilt = peakMegabytes();

    const QString textCache = compareTextCache(*engine);

    // The totals the engine computed, for the comparison with the reference.
    QJsonObject totals;
    if (engine->result()) {
        for (const CReportDataItem *cell : engine->result()->items()) {
            if (cell->field()->fieldType() == 1 || cell->field()->index() == levels)
                totals.insert(QString::number(cell->field()->index()), cell->text());
        }
    }

    timer.restart();
    engine->viewLevel(1);
    const qint64 viewLevelMs = timer.elapsed();
    const int shown = engine->map().size();

    CReportRowIndex *group = firstGroupRow(*engine);
    timer.restart();
    engine->collapsed(group);
    engine->expanded(group);
    const qint64 toggleMs = timer.elapsed();

    timer.restart();
    engine->viewAll();
    const qint64 viewAllMs = timer.elapsed();

    timer.restart();
    worker.quit();
    worker.wait();
    const qint64 releaseMs = timer.elapsed();
    qInstallMessageHandler(defaultHandler);

    const qint64 walkMs = buildMs - parseMs - firstLayoutMs;
    out << QStringLiteral("%1 rows x 12 fields, %2 levels: %3 blocks; parse %4 ms, walk %5 ms, layout %6 ms "
                          "(walk + layout %7 ms, whole build %8 ms); viewLevel(1) %9 ms (%10 blocks shown), "
                          "collapse + expand %11 ms, viewAll %12 ms, release %13 ms; peak %14 MB "
                          "(%15 MB with the document made)\n    %16\n")
               .arg(rows)
               .arg(levels)
               .arg(blocks)
               .arg(parseMs)
               .arg(walkMs)
               .arg(firstLayoutMs)
               .arg(walkMs + firstLayoutMs)
               .arg(buildMs)
               .arg(viewLevelMs)
               .arg(shown)
               .arg(toggleMs)
               .arg(viewAllMs)
               .arg(releaseMs)
               .arg(peakBuilt, 0, 'f', 1)
               .arg(peakBefore, 0, 'f', 1)
               .arg(textCache);
    out << "RESULT " << buildMs << ' ' << peakBuilt << ' '
        << QJsonDocument(totals).toJson(QJsonDocument::Compact) << '\n';
    return blocks > rows ? 0 : 1;
}

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.value(1).toDouble() * 4096 / 1048576.0;
}

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int runStops()
{
    QTextStream out(stdout);
    ReportFixtureOptions options;
    options.rows = 50000;
    const QByteArray document = ReportFixture::document(options);
    for (int settle : { 0, 700 }) {
        out << QStringLiteral(
            "stops: a 50,000-row document given 10 times within 300 ms, the browser deleted %1 ms "
            "after the last:\n")
                   .arg(settle);
        for (int round = 1; round <= 3; ++round) {
            const double before = residentMegabytes();
            auto *browser = new CReportBrowser;
            QList<QPointer<QThread>> workers;
            for (int i = 0; i < 10; ++i) {
                browser->setSource(document);
                workers.append(browser->workerThread());
                waitMs(30);
            }
            if (settle > 0)
                waitMs(settle);
            const double atDeletion = residentMegabytes();
            int running = 0;
            QEventLoop allEnded;
            for (const QPointer<QThread> &worker : qAsConst(workers)) {
                if (worker && !worker->isFinished()) {
                    ++running;
                    QObject::connect(worker.data(), &QThread::finished, &allEnded, [&running, &allEnded] {
                        if (--running == 0)
                            allEnded.quit();
                    });
                }
            }
            QElapsedTimer timer;
            timer.start();
            delete browser;
            const qint64 blockedMs = timer.elapsed();
            if (running > 0)
                allEnded.exec();
            const qint64 endedMs = timer.elapsed();
            // The threads' objects go with their deferred deletion.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            out << QStringLiteral(
                "  round %1: deletion held the GUI thread %2 ms; the last worker ended %3 ms after it; "
                "resident %4 MB before, %5 MB at the deletion, %6 MB after\n")
                       .arg(round)
                       .arg(blockedMs)
                       .arg(endedMs)
                       .arg(before, 0, 'f', 0)
                       .arg(atDeletion, 0, 'f', 0)
                       .arg(residentMegabytes(), 0, 'f', 0);
            out.flush();
        }
    }
    out << "targets: a stop reaches the worker within 50 ms, a deletion holds the GUI thread at most 100 ms, "
           "memory returns to its level before the builds\n";
    return 0;
}

// One process's standard output, or empty when it fails.
QByteArray runProcess(const QString &program, const QStringList &arguments)
{
    QProcess run;
    run.setProcessChannelMode(QProcess::SeparateChannels);
    run.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    run.start(program, arguments);
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        QTextStream(stderr) << program << " failed: " << run.readAllStandardError() << '\n';
        return QByteArray();
    }
    return run.readAllStandardOutput();
}

// The engine and the pandas reference on the same documents.
int compareWithReference(const QString &self)
{
    QTextStream out(stdout);
    QTemporaryDir dir;
    int failures = 0;
    out << "side by side with the pandas reference (2 levels, 5 indicators, every aggregate method):\n";
    for (int rows : { 50000, 200000 }) {
        ReportFixtureOptions options;
        options.rows = rows;
        options.levels = 2;
        options.fields = 17;
        options.charts = 2;
        const QString file = dir.filePath(QStringLiteral("report-%1.json").arg(rows));
        {
            QFile target(file);
            if (!target.open(QIODevice::WriteOnly) || target.write(ReportFixture::document(options)) < 0) {
                ++failures;
                continue;
            }
        }
        const QByteArray engine = runProcess(
            self, { QString::number(rows), QStringLiteral("2"), QStringLiteral("--file"), file });
        const QByteArray reference = runProcess(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral(TESSARIN_BENCH_DIR "/report_build_reference.py"), file });
        const int at = engine.indexOf("RESULT ");
        if (at < 0 || reference.isEmpty()) {
            ++failures;
            continue;
        }
        const QList<QByteArray> result = engine.mid(at + 7).trimmed().split(' ');
        const QJsonObject python = QJsonDocument::fromJson(reference).object();
        const double engineMs = result.value(0).toDouble();
        const double engineMb = result.value(1).toDouble();
        const double pythonMs = python.value("ms").toDouble();
        const double pythonMb = python.value("peakMB").toDouble();
        out << QStringLiteral("  %1 rows: engine build %2 ms, peak %3 MB; pandas %4 ms, peak %5 MB; "
                              "time x%6 (target <= 1.5), memory x%7 (target <= 1.5)\n")
                   .arg(rows)
                   .arg(engineMs)
                   .arg(engineMb, 0, 'f', 1)
                   .arg(pythonMs)
                   .arg(pythonMb, 0, 'f', 1)
                   .arg(pythonMs > 0 ? engineMs / pythonMs : 0, 0, 'f', 2)
                   .arg(pythonMb > 0 ? engineMb / pythonMb : 0, 0, 'f', 2);
        out << "    engine totals " << result.value(2) << "\n    pandas totals "
            << QJsonDocument(python.value("totals").toObject()).toJson(QJsonDocument::Compact) << '\n';
        out.flush();
    }
    return failures;
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3)
        return runCase(arguments.at(1).toInt(), arguments.at(2).toInt());
    if (arguments.size() == 5 && arguments.at(3) == QLatin1String("--file"))
        return runCase(arguments.at(1).toInt(), arguments.at(2).toInt(), arguments.at(4));
    if (arguments.size() == 2 && arguments.at(1) == QLatin1String("--reference"))
        return compareWithReference(app.applicationFilePath());
    if (arguments.size() == 2 && arguments.at(1) == QLatin1String("--stop"))
        return runStops();

    // Every case in a process of its own, so that each peak is its own.
    int failures = 0;
    for (int rows : { 1000, 10000, 100000 }) {
        for (int levels : { 0, 2, 3 }) {
            QProcess run;
            run.setProcessChannelMode(QProcess::ForwardedChannels);
            run.start(app.applicationFilePath(), { QString::number(rows), QString::number(levels) });
            if (!run.waitForFinished(-1) || run.exitCode() != 0)
                ++failures;
        }
    }
    QTextStream(stdout)
        << "targets at 100000 rows, 3 levels: walk + layout <= 5000 ms, viewLevel(1) <= 1000 ms\n";
    failures += compareWithReference(app.applicationFilePath());
    QProcess stops;
    stops.setProcessChannelMode(QProcess::ForwardedChannels);
    stops.start(app.applicationFilePath(), { QStringLiteral("--stop") });
    if (!stops.waitForFinished(-1) || stops.exitCode() != 0)
        ++failures;
    return failures;
}
