// The T-13 and 0504421 workbooks of a timesheet of many persons, timed from
// the document text to the saved file; run by hand:
// bin/bench_timesheet_workbook [persons] (500 by default).
#include "printformworkbook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTextStream>

// Each form type gets its own synthetic document, built and serialised before the clock starts, so
// the time covers only parsing the text and writing the workbook.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number converts to 0, which leaves the record loop unentered and times a
    // form with no persons.
    const int persons = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;
    // The folder and the workbooks in it are removed when main returns.
    QTemporaryDir dir;
    QTextStream out(stdout);
    for (const char *type : { "T13", "0504421" }) {
        QJsonArray records;
        for (int k = 1; k <= persons; ++k) {
            QJsonObject record { { "fio", QStringLiteral("Сотрудник номер %1").arg(k) }, { "post", "Инженер" } };
            for (int day = 1; day <= 31; ++day) {
                // Remainders 5 and 6 are the days off: 5, 6, 12, 13 and so on to 27, while day 7
                // gives 0 and counts as worked.
                record.insert(QStringLiteral("c%1").arg(day), day % 7 < 5 ? "Я" : "В");
                record.insert(QStringLiteral("h%1").arg(day), day % 7 < 5 ? "8" : "");
            }
            record.insert("days_all", "22");
            record.insert("hours_all", "176");
            records.append(record);
        }
        const QByteArray text = QJsonDocument(QJsonObject {
            { "type", type }, { "start", "01.03.2026" }, { "end", "31.03.2026" }, { "records", records } }).toJson();
        const QString file = dir.filePath(QStringLiteral("%1.xlsx").arg(type));
        QElapsedTimer timer;
        timer.start();
        const QJsonObject root = QJsonDocument::fromJson(text).object();
        PrintformWorkbook::write(root, file);
        out << type << " workbook of " << persons << " persons: " << timer.elapsed() << " ms, "
            << QFileInfo(file).size() / 1024 << " KiB\n";
    }
    return 0;
}
