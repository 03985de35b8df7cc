/*
 * Runs the hub's five test classes in one process under a single QApplication, which the pop-up
 * widgets need.
 */
#include "testsupport.h"
#include "tst_hub_messages.h"
#include "tst_hub_operator.h"
#include "tst_hub_rules.h"
#include "tst_hub_sessions.h"
#include "tst_hub_shared.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return TestSupport::runTests<TestHubRules, TestHubMessages, TestHubOperator, TestHubSessions, TestHubShared>(argc, argv);
}
