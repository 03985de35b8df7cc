#pragma once
#include <QApplication>
#include <QtQuickTest>

class QObject;
class QQmlContext;

// What the Qt Quick Tests of the pages share in their set-up.
namespace PageTest {

// Registers the control kit, the pages of the subsystems and the tree's
// pages, as the program does at start-up.
void initPageResources();

// The context properties a section page reads of the page that opened it:
// its settings, no filter, the first screen and whether it fills the width.
void setPageContext(QQmlContext *context, QObject *settings, bool fillWidth = false);

// Runs the Quick Tests of `sourceDir` with a set-up of that type in a widget
// application: the selection dialogs, file pickers and message boxes the
// pages open are widgets.
template<typename Setup>
int runInWidgetApplication(int argc, char **argv, const char *name, const char *sourceDir)
{
    QApplication app(argc, argv);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, name, sourceDir, &setup);
}

} // namespace PageTest
