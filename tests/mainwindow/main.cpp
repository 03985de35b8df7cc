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
    return TestSupport::runTests<TestGeometry, TestPageHost, TestToolBar, TestMenu, TestTranslation, TestLogCategories>(argc, argv);
}
