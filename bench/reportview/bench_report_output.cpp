// The report view and output on generated documents of 12 fields:
//   paint: the painter's pass at 10 display positions of a 100,000-row
//          report with 3 levels and its pinned header (area 1000 x 700);
//   xlsx:  the workbook of the same report, beside openpyxl writing the same
//          cells (xlsx_write_reference.py, python3-openpyxl);
//   pdf:   the PDF of a 10,000-row report, with pages per second.
// Run by hand: bin/bench_report_output [paint|xlsx|pdf]. The engine builds in
// the calling thread; each figure is one blocking call, timed as it runs.
#include "creportbackend.h"
#include "creportscrollarea.h"
#include "creportscrollcontent.h"
#include "creportscrollcontentpainter.h"
#include "creportsettings.h"
#include "reportfixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <memory>

namespace {
// The mark belongs to the whole process, so the figure main prints at the end is the highest
// reached by whichever benchmarks ran, not by the last one.
double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The source must be set before started(), which is called directly rather than through a thread's
// signal, so callers use the engine as soon as this returns. The caller owns it.
std::unique_ptr<CReportBackend> build(int rows, int levels)
{
    ReportFixtureOptions options;
    options.rows = rows;
    options.levels = levels;
    auto engine = std::make_unique<CReportBackend>();
    engine->setSource(ReportFixture::document(options));
    engine->started();
    return engine;
}

QTextStream out(stdout);

void benchPaint()
{
    // The engine is declared before the area, so it outlives the content that is given its raw
    // pointer.
    const auto engine = build(100000, 3);
    CReportScrollArea area;
    area.setSize(QSizeF(1000, 700));
    area.content()->setSource(engine.get());
    CReportScrollContentPainter *painter = area.content()->painter();
    QImage image(int(painter->width()), int(painter->height()), QImage::Format_ARGB32_Premultiplied);
    const double height = engine->settings()->reportHeight();
    out << "paint, 100000 rows, 3 levels, report height " << height << ":\n";
    for (int i = 0; i < 10; ++i) {
        // Spreads the ten positions evenly from the top to the last full screen: a report 9700
        // high and a painter 700 high give 0, 1000 and so on up to 9000.
        const double display = (height - painter->height()) * i / 9;
        area.content()->moveToPoint(display);
        // Moving, clearing and opening the painter all come before the timer starts, so only the
        // paint call is measured. The painter is destroyed at the end of each pass, before the
        // image is cleared again.
        image.fill(Qt::white);
        QPainter p(&image);
        QElapsedTimer timer;
        timer.start();
        painter->paint(&p);
        const double ms = timer.nsecsElapsed() / 1e6;
        out << QStringLiteral("  at %1: %2 ms\n").arg(display, 10, 'f', 0).arg(ms, 6, 'f', 2);
    }
}

void benchXlsx(const QString &dir)
{
    const auto engine = build(100000, 3);
    const QString file = dir + QStringLiteral("/report.xlsx");
    QElapsedTimer timer;
    timer.start();
    const bool saved = engine->exportXlsxTo(file);
    const qint64 ms = timer.elapsed();
    out << QStringLiteral("xlsx, 100000 rows, 3 levels: %1 ms, %2 MB file, saved %3\n")
               .arg(ms)
               .arg(QFileInfo(file).size() / 1048576.0, 0, 'f', 1)
               .arg(saved ? "yes" : "no");
    // Shows the export's own figures before the wait for the reference, which has no time limit.
    out.flush();
    QProcess reference;
    // The script is passed the workbook just exported as its first argument, so the export has to
    // come first.
    reference.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral(TESSARIN_BENCH_DIR "/xlsx_write_reference.py"), file, dir + QStringLiteral("/reference.xlsx") });
    if (!reference.waitForFinished(-1) || reference.exitCode() != 0) {
        out << "    openpyxl reference failed: " << reference.readAllStandardError() << '\n';
        return;
    }
    // The script's whole output is read as one number of milliseconds; text that is not a number
    // becomes 0 and gives a ratio of 0.00. A reference of 12000 ms against an export of 3000 ms
    // prints 4.00.
    const double referenceMs = reference.readAllStandardOutput().trimmed().toDouble();
    out << QStringLiteral("    openpyxl writing the same cells: %1 ms; the export is %2 times as fast (target > 1)\n")
               .arg(referenceMs)
               .arg(ms > 0 ? referenceMs / ms : 0, 0, 'f', 2);
}

void benchPdf(const QString &dir)
{
    const auto engine = build(10000, 2);
    QElapsedTimer timer;
    timer.start();
    const int pages = engine->exportPdfTo(dir + QStringLiteral("/report.pdf"));
    const qint64 ms = timer.elapsed();
    // The rate is pages times 1000 over milliseconds, so 400 pages in 2000 ms print as 200.0; a
    // time of 0 ms prints 0.0 instead of dividing.
    out << QStringLiteral("pdf, 10000 rows, 2 levels: %1 ms, %2 pages, %3 pages/s\n")
               .arg(ms)
               .arg(pages)
               .arg(ms > 0 ? pages * 1000.0 / ms : 0, 0, 'f', 1);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    // Read after QApplication has removed the options it recognises from argc and argv. An unknown
    // name matches no benchmark, and only the peak memory is printed.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // Holds the exported files of both output benchmarks and is deleted with them when main
    // returns.
    QTemporaryDir dir;
    if (only.isEmpty() || only == QLatin1String("paint"))
        benchPaint();
    if (only.isEmpty() || only == QLatin1String("xlsx"))
        benchXlsx(dir.path());
    if (only.isEmpty() || only == QLatin1String("pdf"))
        benchPdf(dir.path());
    out << QStringLiteral("peak memory %1 MB\n").arg(peakMegabytes(), 0, 'f', 0);
    return 0;
}
