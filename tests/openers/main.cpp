#include "qmlkitresources.h"
#include "testsupport.h"
#include "tst_dialogs.h"
#include "tst_openers.h"
#include "tst_targets.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    initQmlKitResources(); // the camera page stands on the kit's controls
    return TestSupport::runTests<TestTargets, TestOpeners, TestDialogs>(argc, argv);
}
