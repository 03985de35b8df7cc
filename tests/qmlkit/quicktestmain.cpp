#include "qmlkitresources.h"
#include "testsupport.h"

#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// Gives the QML test cases the kit's compiled-in resources and the folder
// where they leave what they grabbed (`testOutputDir`).
class KitSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable() { initQmlKitResources(); }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("testOutputDir"),
                                                  TestSupport::outputDir(QStringLiteral("qmlkit")));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(qmlkit, KitSetup)

#include "quicktestmain.moc"
