#include <QCoreApplication>
#include <QLoggingCategory>

int runTimeZonesGridTests(int argc, char **argv);
int runTimeZonesSaveTests(int argc, char **argv);
int runScheduleGridTests(int argc, char **argv);
int runWorkTimeTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The record sets and the models write a line per call and event.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    int failures = 0;
    failures += runTimeZonesGridTests(argc, argv);
    failures += runTimeZonesSaveTests(argc, argv);
    failures += runScheduleGridTests(argc, argv);
    failures += runWorkTimeTests(argc, argv);
    return failures;
}
