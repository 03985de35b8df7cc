/*
 * Runs the four card test suites in turn on one application object, which the event processing in
 * the tests needs, and returns the sum of their results; a failing suite does not stop the next.
 */
#include <QCoreApplication>
#include <QLoggingCategory>

int runCardIdentificationTests(int argc, char **argv);
int runCardKeyTests(int argc, char **argv);
int runCardOperationTests(int argc, char **argv);
int runCardEncoderTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The operations' log is read by the tests.
    QLoggingCategory::setFilterRules(QStringLiteral("tessarin.cards.debug=true"));
    int failures = 0;
    failures += runCardIdentificationTests(argc, argv);
    failures += runCardKeyTests(argc, argv);
    failures += runCardOperationTests(argc, argv);
    failures += runCardEncoderTests(argc, argv);
    return failures;
}
