#include "qmlkitresources.h"
#include "testsupport.h"
#include "tst_geometry.h"
#include "tst_logcategories.h"
#include "tst_menu.h"
#include "tst_pagehost.h"
#include "tst_toolbar.h"
#include "tst_translation.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The program registers the QML kit, and with it the common icons, before its window.
    initQmlKitResources();
    return TestSupport::runTests<TestGeometry, TestPageHost, TestToolBar, TestMenu, TestTranslation, TestLogCategories>(argc, argv);
}
