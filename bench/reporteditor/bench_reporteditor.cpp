// Refreshes the designer's template preview over generated sample records
// (1000 by default) under two group levels, four columns and two indicators,
// one sorted column and one sorted indicator, and prints the time of one
// refresh as the designer runs it: the median and the slowest of the runs.
#include "benchsupport.h"
#include "creporteditorfield.h"
#include "creporteditorfieldscollection.h"
#include "creporteditorrect.h"
#include "creporteditortemplate.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>

namespace {

// A missing argument reads as an empty string, which fails toInt, so it gets the fallback just as
// text, zero and negative numbers do. main relies on the result being at least 1: samples() takes
// a remainder by the count, and the median needs at least one timed run.
int argument(const QStringList &arguments, int index, int fallback)
{
    bool ok = false;
    const int value = arguments.value(index).toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

// Field values depend only on the index, so equal counts give equal data. The zone and door
// cycles, 7 and 23, share no factor, so all 161 pairs occur once there are 161 records.
QString samples(int count)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i) {
        array.append(QJsonObject { { QStringLiteral("zone"), QStringLiteral("Zone %1").arg(i % 7) },
                                   { QStringLiteral("door"), i % 23 },
                                   { QStringLiteral("name"), QStringLiteral("Person %1").arg((i * 7919) % count) },
                                   { QStringLiteral("time"), QStringLiteral("0%1:%2").arg(i % 10).arg(i % 60) },
                                   { QStringLiteral("card"), i * 31 },
                                   { QStringLiteral("event"), QStringLiteral("Entry") },
                                   { QStringLiteral("passes"), i % 5 },
                                   { QStringLiteral("minutes"), (i % 13) * 1.5 } });
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    BenchSupport::installQuietLog();
    const QStringList arguments = app.arguments();
    const int count = argument(arguments, 1, 1000);
    const int runs = argument(arguments, 2, 30);

    CReportEditorFieldsCollection collection;
    int cell = 0;
    for (const char *name : { "zone", "door" }) {
        CReportEditorField *group = collection.appendGroupField(QString::fromLatin1(name), QString());
        group->setLevel(cell++);
    }
    cell = 0;
    for (const char *name : { "name", "time", "card", "event" }) {
        CReportEditorField *column = collection.appendSectionField(QString::fromLatin1(name), QString());
        column->setCell(cell++);
        // cell has already been incremented here, so the test is true for the first column alone,
        // the one placed in cell 0. The indicators below use the same test.
        column->setSortment(cell == 1);
    }
    cell = 0;
    for (const char *name : { "passes", "minutes" }) {
        CReportEditorField *indicator = collection.appendIndicatorField(QString::fromLatin1(name), QString());
        indicator->setCell(cell++);
        indicator->setSortment(cell == 1);
        indicator->setSortOrder(1);
    }

    CReportEditorTemplate preview;
    // The preview is given a pointer to the collection, which is declared first and so is
    // destroyed after it.
    preview.setFieldsCollection(&collection);
    const QString data = samples(count);
    QElapsedTimer timer;
    timer.start();
    preview.appendData(data);
    const double load = timer.nsecsElapsed() / 1e6;

    QVector<double> times;
    for (int i = 0; i < runs; ++i) {
        timer.restart();
        preview.refrash();
        times.append(timer.nsecsElapsed() / 1e6);
    }
    // Sorting puts the slowest run last and the median at size / 2; with 30 runs that is index 15,
    // the upper of the two middle values.
    std::sort(times.begin(), times.end());
    QTextStream out(stdout);
    out << "records " << count << ", rows " << preview.rows().size() << "\n";
    out << "appendData (parse and refresh) " << QString::number(load, 'f', 2) << " ms\n";
    out << "refresh median " << QString::number(times.at(times.size() / 2), 'f', 2) << " ms, slowest "
        << QString::number(times.last(), 'f', 2) << " ms over " << runs << " runs\n";
    return 0;
}
