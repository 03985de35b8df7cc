// The build of a report as the report view runs it: a generated document of
// 12 fields is parsed, walked and laid out in the engine's worker thread, and
// the GUI thread waits for updated(); then the GUI thread shows it down to
// level 1, collapses and expands one group, expands everything, and the
// worker's end releases the engine. Prints milliseconds per stage and the
// peak memory of each case, every case in a process of its own.
//
// The parse and layout times are the engine's own debug lines; the walk is
// what remains of the build (blocks made and measured, chart data).
#include "creportbackend.h"
#include "creportdataitem.h"
#include "creportfield.h"
#include "creportmapindex.h"
#include "creportrowindex.h"
#include "creportsettings.h"
#include "creportstyle.h"
#include "creporttextcache.h"
#include "reportfixture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>
#include <QThread>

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

int runCase(int rows, int levels)
{
    QTextStream out(stdout);
    ReportFixtureOptions options;
    options.rows = rows;
    options.levels = levels;
    options.charts = 2;
    const QByteArray document = ReportFixture::document(options);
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
    return blocks > rows ? 0 : 1;
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3)
        return runCase(arguments.at(1).toInt(), arguments.at(2).toInt());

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
    return failures;
}
