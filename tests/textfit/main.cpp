/*
 * Runs the Qt Quick page tests against a live session with a local test peer that plays the demo
 * scenario. Setup prepares the compiled pages first; when the engine is ready it installs the
 * translation, starts hub and peer, logs in, and only then gives the pages their context
 * properties. One read of the scenario feeds the peer, the login and the rights, so the three
 * agree. The pages can also ask PictureCheck which pictures they name but do not have. Teardown
 * goes the other way: page objects, hub, then peer.
 */
#include "clighthub.h"
#include "cobjectprovider.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "pagetest.h"
#include "qmlregistry.h"
#include "reporteditorresources.h"
#include "rpctestsupport.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QtQuickTest>
#include <QtTest>

namespace {

// Reads from the source tree, so the test must run where the sources are. A missing file ends the
// process at once, because no page could be tested without the data.
QByteArray demoScenario()
{
    QFile file(TestSupport::sourceDir() + QStringLiteral("/tests/demo/demo-scenario.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no demo scenario");
    return file.readAll();
}

} // namespace

// The pictures the compiled pages and scripts name, looked up in the
// resource files that come with the pages: those of the kit's icons and
// those that hold pages. A window's own files (the login's, the main
// window's) are there only once that window was made.
class PictureCheck : public QObject
{
    Q_OBJECT

    static QSet<QString> pagePictures()
    {
        QSet<QString> pictures;
        // The lazy body ends at the first closing tag, so two blocks in one file keep their own
        // prefixes. The dot must match line breaks, since a block spans many lines.
        const QRegularExpression block(QStringLiteral("<qresource prefix=\"([^\"]*)\">(.*?)</qresource>"),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpression entry(QStringLiteral("<file(?: alias=\"([^\"]*)\")?>([^<]*)</file>"));
        QDirIterator files(TestSupport::sourceDir() + QStringLiteral("/client"), { QStringLiteral("*.qrc") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            // A resource file counts if it lists a page or is named icons.qrc. Without this
            // filter, a picture held only by some other window's file would pass as found.
            if (!text.contains(QStringLiteral(".qml</file>")) && !file.fileName().endsWith(QStringLiteral("/icons.qrc")))
                continue;
            for (auto b = block.globalMatch(text); b.hasNext();) {
                const QRegularExpressionMatch found = b.next();
                QString prefix = found.captured(1);
                if (!prefix.endsWith(QLatin1Char('/')))
                    prefix += QLatin1Char('/');
                for (auto e = entry.globalMatch(found.captured(2)); e.hasNext();) {
                    const QRegularExpressionMatch name = e.next();
                    // A picture is known at run time by its alias if it has one, else by its file
                    // path. With prefix "/" and the entry Images/a.svg, the set gets
                    // "/Images/a.svg", the same form that missing() looks up.
                    pictures.insert(prefix + (name.captured(1).isEmpty() ? name.captured(2) : name.captured(1)));
                }
            }
        }
        return pictures;
    }

public:
    // "file: path" for each picture named and not found: a path written out
    // whole, and the pictures of a path joined from a start, a number and an
    // end: the numbers of a stated range (`n >= 1 && n <= 8 ? n : 1`), else
    // every number from the family's first picture up to its last.
    Q_INVOKABLE QStringList missing() const
    {
        // The pages come from the resources compiled into the program, so they must be registered
        // before this is called; the pictures they are compared with come from the .qrc files in
        // the source tree.
        QStringList pictures;
        QDirIterator files(QStringLiteral(":/"), { QStringLiteral("*.qml"), QStringLiteral("*.js") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (files.hasNext())
            pictures.append(files.next());
        const QSet<QString> all = pagePictures();
        const QString quote = QStringLiteral("[\"']");
        // The start is matched but not captured, so "qrc:/Images/a.svg", "/Images/a.svg" and
        // "../../Images/a.svg" all yield Images/a.svg. A relative path is thus looked up from the
        // root, whatever folder the page is in.
        const QString start = QStringLiteral("(?:qrc:/|/|(?:\\.\\./)*)");
        const QRegularExpression whole(quote + start + QStringLiteral("(Images/[^\"'\\s+]+\\.(?:svg|png|jpg|gif|ico))") + quote);
        // For "Images/lamp_" + n + ".svg" the captures are Images/lamp_, n and .svg. The middle
        // part is kept because it may hold the stated range.
        const QRegularExpression joined(quote + start + QStringLiteral("(Images/[^\"'\\s]*[A-Za-z_])") + quote
            + QStringLiteral("\\s*\\+\\s*(.*?)\\s*\\+\\s*") + quote + QStringLiteral("(\\.(?:svg|png))") + quote);
        // The back reference demands the same name on both sides: n >= 1 && n <= 8 gives 1 and 8,
        // while a test of two different names is no range.
        const QRegularExpression range(QStringLiteral("([A-Za-z_.]+)\\s*>=\\s*(\\d+)\\s*&&\\s*\\1\\s*<=\\s*(\\d+)"));
        QStringList found;
        for (const QString &path : pictures) {
            if (path.startsWith(QStringLiteral(":/qt-project.org")))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto it = whole.globalMatch(text); it.hasNext();) {
                const QString name = QLatin1Char('/') + it.next().captured(1);
                if (!all.contains(name))
                    found.append(path + QStringLiteral(": ") + name);
            }
            for (auto it = joined.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                const QString head = QLatin1Char('/') + match.captured(1);
                const QString tail = match.captured(3);
                QList<int> numbers;
                const QRegularExpressionMatch stated = range.match(match.captured(2));
                if (stated.hasMatch()) {
                    for (int n = stated.captured(2).toInt(); n <= stated.captured(3).toInt(); ++n)
                        numbers.append(n);
                } else {
                    // The family's pictures as they stand.
                    const QRegularExpression member(
                        QLatin1Char('^') + QRegularExpression::escape(head) + QStringLiteral("(\\d+)") + QRegularExpression::escape(tail) + QLatin1Char('$'));
                    // With pictures 1, 2 and 4 the bounds become 1 and 4, so 3 is tried below and
                    // reported. If no picture fits, low stays above high and the loop adds no
                    // number.
                    int low = INT_MAX, high = -1;
                    for (const QString &name : all) {
                        const QRegularExpressionMatch m = member.match(name);
                        if (m.hasMatch()) {
                            low = qMin(low, m.captured(1).toInt());
                            high = qMax(high, m.captured(1).toInt());
                        }
                    }
                    for (int n = low; n <= high; ++n)
                        numbers.append(n);
                }
                for (int n : numbers) {
                    const QString name = head + QString::number(n) + tail;
                    if (!all.contains(name))
                        found.append(path + QStringLiteral(": ") + name);
                }
            }
        }
        // A page may name one picture several times; the report needs it once per page.
        found.removeDuplicates();
        return found;
    }
};

// Holds what the pages need while they run. The test framework calls its slots by name through the
// meta-object, so a renamed slot would simply no longer be called.
class Setup : public QObject
{
    Q_OBJECT
public:
    // Runs before the application object exists, as the macro at the end builds Setup first. Work
    // that needs the application belongs in the slots.
    Setup()
    {
        PageTest::initPageResources();
        // The report designer's pages, which the program adds to the kit's.
        initReportEditorResources();
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        registerQmlTypes();
        // What the operator reads: the program's Russian texts.
        if (!russian.load(QStringLiteral("ru_RU"), TestSupport::binDir() + QStringLiteral("/../translations/")))
            qFatal("ru_RU.qm is not built");
        // Must come before a page is loaded, because a text already evaluated is not translated
        // again by itself.
        QCoreApplication::installTranslator(&russian);
        RpcTest::useTestCertificates();
        hub = new CLightHub;
        g_DATAPROVIDER = hub;
        peer = RpcTest::startPeer();
        if (!peer)
            qFatal("the test peer did not start");
        const QByteArray scenario = demoScenario();
        QString error;
        if (!peer->scenario().loadJson(scenario, &error))
            qFatal("%s", qPrintable(error));
        // Login, password and rights are filled in on this record before its socket is made
        // further down, so the session starts with all of them in place.
        CRpcServer *record = RpcTest::addServer(hub->rpcController(), 1, *peer);
        // The demo's own account.
        const QJsonObject user = QJsonDocument::fromJson(scenario).object().value("users").toArray().first().toObject();
        record->setUser(user.value("login").toString());
        record->setPassword(user.value("password").toString());
        // The operator holds every right the demo's profile names.
        const QJsonArray rows = QJsonDocument::fromJson(scenario).object().value("rules").toArray();
        // Each section in the scenario's rules gets the value 2, and so does each name in the
        // fixed list that follows.
        for (const QJsonValue &row : rows)
            record->rights.insert(row.toObject().value("section").toString(), 2);
        for (const char *right : { "Authenticators", "Accesses", "Schedules", "SkudDevices", "SkudChannels",
                 "VornAffiliation", "OwnAreas", "WorkAreas", "ParkingAccesses", "ParkingCars", "IntercomAffiliation",
                 "Areas", "Posts", "Districts", "Persons", "SkudSettings", "SkudAffiliation" })
            record->rights.insert(QLatin1String(right), 2);
        hub->rpcController()->createSocket(record);
        // Waits up to ten seconds with the event loop running, since the session can't come up
        // without it. Going on earlier would show the pages without server data.
        if (!QTest::qWaitFor([record]() { return record->isActive(); }, 10000))
            qFatal("no session with the server");
        page = new QObject;
        provider = new CObjectProvider(page);
        // The QML context does not take ownership of these objects, so they have to outlive the
        // pages. The property names are part of the contract with the QML tests.
        engine->rootContext()->setContextProperty("provider", provider);
        engine->rootContext()->setContextProperty("pictures", &pictures);
        engine->rootContext()->setContextProperty("testOutputDir", TestSupport::outputDir(QStringLiteral("textfit")));
    }

    // The page objects go while the hub still exists, and the hub is released while the peer is
    // still there to talk to.
    void cleanupTestCase()
    {
        delete page;
        RpcTest::releaseHub(hub);
        delete peer;
        QCoreApplication::removeTranslator(&russian);
    }

private:
    // The application keeps only a pointer to an installed translator, so it is a member and not a
    // local of the slot that loads it.
    QTranslator russian;
    CLightHub *hub = nullptr;
    CTestPeer *peer = nullptr;
    QObject *page = nullptr;
    CObjectProvider *provider = nullptr;
    PictureCheck pictures;
};

QUICK_TEST_MAIN_WITH_SETUP(textfit, Setup)

#include "main.moc"
