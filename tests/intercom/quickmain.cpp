/*
 * Runs the QML tests found under QUICK_TEST_SOURCE_DIR inside a widget application, after page
 * resources are set up and two lists of QML types are registered.
 */
#include "pagetest.h"
#include "qmltype.h"

#include <QApplication>
#include <QQmlEngine>
#include <QtQuickTest>

QVector<QmlType> treeQmlTypes();
QVector<QmlType> personsQmlTypes();

class Setup : public QObject
{
    Q_OBJECT
public:
    Setup()
    {
        PageTest::initPageResources();
    }

public slots:
    // Qt Quick Test finds this slot by its name, so renaming it silently skips the registration.
    void qmlEngineAvailable(QQmlEngine *)
    {
        for (const QmlType &type : treeQmlTypes() + personsQmlTypes())
            type.registerType(type.module, type.name);
    }
};

int main(int argc, char **argv)
{
    return PageTest::runInWidgetApplication<Setup>(argc, argv, "intercom", QUICK_TEST_SOURCE_DIR);
}

#include "quickmain.moc"
