// Parses a generated report document of 100,000 rows of 12 fields (by
// default) as the report engine does, and prints the time of each step and
// the peak memory of the process.
#include "creportrecordset.h"
#include "parsedreport.h"
#include "reportfixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <sys/resource.h>

namespace {
// Linux gives ru_maxrss in kilobytes. It is a high-water mark that does not fall when memory is
// freed, so the figure printed after parsing also covers generating the document.
double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Zero is accepted, so a report can be asked for with no levels or no charts; missing, non-numeric
// and negative arguments give the fallback.
int argument(const QStringList &arguments, int index, int fallback)
{
    bool ok = false;
    const int value = arguments.value(index).toInt(&ok);
    return ok && value >= 0 ? value : fallback;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    ReportFixtureOptions options;
    options.rows = argument(arguments, 1, 100000);
    options.fields = argument(arguments, 2, 12);
    options.levels = argument(arguments, 3, 2);
    options.charts = argument(arguments, 4, 2);

    QTextStream out(stdout);
    out << "report document: " << options.rows << " rows x " << options.fields << " fields, " << options.levels
        << " levels, " << options.charts << " charts\n";
    out << "peak memory at start: " << peakMegabytes() << " MB\n";

    QElapsedTimer timer;
    timer.start();
    const QByteArray document = ReportFixture::document(options);
    out << "generated " << document.size() / (1024.0 * 1024.0) << " MB in " << timer.elapsed() << " ms; peak "
        << peakMegabytes() << " MB\n";
    out.flush();

    timer.restart();
    qint64 parseMs = 0;
    int records = 0;
    {
        // The inner block bounds the model's life: it is destroyed at the closing brace, and the
        // restart just before that makes the next elapsed() the cost of freeing it. Output is
        // flushed before the restart to keep it out of that time.
        ParsedReport report(document);
        parseMs = timer.elapsed();
        // Without a record set the count is -1, which no accepted row count can equal, so the
        // process then exits with 1.
        records = report.parser.recordSet() ? report.parser.recordSet()->count() : -1;
        out << "parsed " << records << " records in " << parseMs << " ms (target <= 3000 ms for 100000 x 12); "
            << "peak " << peakMegabytes() << " MB\n";
        out.flush();
        timer.restart();
    }
    out << "freed the model in " << timer.elapsed() << " ms\n";
    out << "rows per second: " << (parseMs > 0 ? qint64(records * 1000.0 / parseMs) : 0) << "\n";
    return records == options.rows ? 0 : 1;
}
