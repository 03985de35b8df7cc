#include "qmlkitresources.h"
#include "qmltype.h"
#include "sectionpageresources.h"
#include "treeresources.h"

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
        initQmlKitResources();
        initSectionPageResources();
        initTreeResources();
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *)
    {
        for (const QmlType &type : treeQmlTypes() + personsQmlTypes())
            type.registerType(type.module, type.name);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "intercom", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "quickmain.moc"
