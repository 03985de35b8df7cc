#include "qmltype.h"
#include "reporteditorresources.h"
#include "testsupport.h"

#include <QDir>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// Gives the QML test cases the designer's types and compiled-in pages, and
// the folders for what they grab and the files they write.
class EditorSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        initReportEditorResources();
        for (const QmlType &type : reporteditorQmlTypes())
            type.registerType(type.module, type.name);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        const QString output = TestSupport::outputDir(QStringLiteral("reporteditor"));
        engine->rootContext()->setContextProperty(QStringLiteral("testOutputDir"), output);
        const QString files = QDir::current().absoluteFilePath(QStringLiteral("files"));
        QDir().mkpath(files);
        engine->rootContext()->setContextProperty(QStringLiteral("testFilesDir"), files);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(reporteditor, EditorSetup)

#include "quicktestmain.moc"
