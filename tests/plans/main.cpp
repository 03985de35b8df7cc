/*
 * Runs the plan test suites one after another in one process under a single QGuiApplication and
 * returns the sum of their results, so the exit code is zero when each suite returns zero.
 */
#include <QGuiApplication>

int runPlanItemTests(int argc, char **argv);
int runPlanSceneTests(int argc, char **argv);
int runPlanHandleTests(int argc, char **argv);
int runPlanDocumentTests(int argc, char **argv);
int runPlanPainterTests(int argc, char **argv);
int runPlanEditingTests(int argc, char **argv);
int runPlanMonitoringTests(int argc, char **argv);
int runPlanLiveTests(int argc, char **argv);
int runVisitsTests(int argc, char **argv);

int main(int argc, char **argv)
{
    // Set before the application and any window exist, because Qt Quick reads it when it picks its
    // render loop.
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    int failures = 0;
    failures += runPlanItemTests(argc, argv);
    failures += runPlanSceneTests(argc, argv);
    failures += runPlanHandleTests(argc, argv);
    failures += runPlanDocumentTests(argc, argv);
    failures += runPlanPainterTests(argc, argv);
    failures += runPlanEditingTests(argc, argv);
    failures += runPlanMonitoringTests(argc, argv);
    failures += runPlanLiveTests(argc, argv);
    failures += runVisitsTests(argc, argv);
    return failures;
}
