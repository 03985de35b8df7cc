#include "journalspageresources.h"
#include "qmlkitresources.h"
#include "testsupport.h"

#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// Gives the QML test cases the controls' compiled-in resources (the journal
// filters' timestamp field with the journal pages) and the folder where they
// leave what they grabbed (`testOutputDir`).
class DateTimeSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        initQmlKitResources();
        initJournalsPageResources();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("testOutputDir"),
                                                  TestSupport::outputDir(QStringLiteral("datetime")));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(datetime, DateTimeSetup)

#include "main.moc"
