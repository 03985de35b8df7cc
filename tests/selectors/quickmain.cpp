/*
 * Starts the QML tests of the selectors with a setup object whose slots Qt Quick Test calls by
 * name: resources first, then the engine's context, and the clean-up after the last test. The tree
 * is built over the list, and the hub is reachable through a global while the tests run.
 */
#include "clighthub.h"
#include "cobjectlist.h"
#include "cobjecttreemodel.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "modelfixture.h"
#include "personspageresources.h"
#include "qmlkitresources.h"
#include "testsupport.h"

#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// Gives the QML test cases the controls' resources (the password pop-up with
// the persons pages), the folder for what they grab (`testOutputDir`) and a
// record tree of persons grouped by district (`sampleTree`) for the tree
// pickers.
class SelectorsSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        initQmlKitResources();
        initPersonsPageResources();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        hub = new CLightHub(this);
        // Set before the list and the tree are made, so that code going through the global finds
        // this hub.
        g_DATAPROVIDER = hub;
        hub->rpcController()->createServer(1)->setName(QStringLiteral("Server 1"));
        list = new CObjectList(this, QStringLiteral("Persons"), {}, 0);
        // Persons 1 and 5 share district 10, and district 11 names 10 as its parent: the data has
        // a group of two, a nested group and a separate one.
        ModelFixture::feed(list, QStringLiteral(R"([
            { "id": 1, "name": "Ivanov", "district_id": 10, "district_name": "North", "district_parent": 0 },
            { "id": 2, "name": "Petrov", "district_id": 11, "district_name": "North-East", "district_parent": 10 },
            { "id": 5, "name": "Kozlov", "district_id": 10, "district_name": "North", "district_parent": 0 },
            { "id": 6, "name": "Smirnova", "district_id": 12, "district_name": "South", "district_parent": 0 } ])"));
        tree = new CObjectTreeModel(this, list, 0, QStringLiteral("Persons"), {},
            ModelFixture::groups(QStringLiteral("district:Districts:h,id:Persons")), true, false, false);
        // The context does not take ownership of the tree; cleanupTestCase deletes it.
        engine->rootContext()->setContextProperty(QStringLiteral("sampleTree"), tree);
        engine->rootContext()->setContextProperty(QStringLiteral("testOutputDir"),
                                                  TestSupport::outputDir(QStringLiteral("selectors")));
    }
    void cleanupTestCase()
    {
        // The tree goes before the list it was built over.
        delete tree;
        delete list;
        g_DATAPROVIDER = nullptr;
    }

private:
    CLightHub *hub = nullptr;
    CObjectList *list = nullptr;
    CObjectTreeModel *tree = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(selectors, SelectorsSetup)

#include "quickmain.moc"
