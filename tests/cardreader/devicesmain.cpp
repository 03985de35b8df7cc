// The card and fingerprint pop-ups on the program's own hub: the card reader
// is the virtual one of this area (pcscd, a vpcd reader, the card script),
// the fingerprint program the stand-in helper built beside this test, the
// server a test peer holding the card-encoding settings.
#include "cdataprovider.h"
#include "cobjectprovider.h"
#include "ctestpeer.h"
#include "hubfixture.h"
#include "qmlkitresources.h"
#include "qmltype.h"
#include "rpctestsupport.h"
#include "sectionpageresources.h"
#include "treeresources.h"
#include "vpcdreader.h"

#include <QApplication>
#include <QDataStream>
#include <QJsonArray>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtEndian>
#include <QtQuickTest>

namespace {

// Encryption on with both schemes on Classic cards: the own scheme in
// sector 1, the other in sector 2.
const char scenario[] = R"({ "sections": {
    "SkudRfidSettings": { "columns": [ { "name": "id" }, { "name": "enable_encription" },
            { "name": "enable_tessarin" }, { "name": "enable_tessarin_classic" }, { "name": "cell_tessarin" },
            { "name": "enable_hiksvision" }, { "name": "enable_hikvision_classic" }, { "name": "cell_hikvision" } ],
        "rows": [ { "id": 1, "enable_encription": 1, "enable_tessarin": 1, "enable_tessarin_classic": 1,
                    "cell_tessarin": 1, "enable_hiksvision": 1, "enable_hikvision_classic": 1, "cell_hikvision": 2 } ] },
    "SkudRfidSettingsSsid": { "columns": [ { "name": "id" }, { "name": "ssid" } ],
        "rows": [ { "id": 1, "ssid": "00112233445566778899aabbccddeeff" } ] },
    "SkudChannels": { "columns": [ { "name": "id" }, { "name": "name" } ], "rows": [ { "id": 4, "name": "Turnstile 4" } ] }
} })";

// An answer frame of the fingerprint program: "ASW", the length, the code, the data.
QByteArray answerFrame(qint8 code, const QByteArray &data = QByteArray())
{
    QByteArray frame("ASW");
    char length[4];
    qToBigEndian<quint32>(quint32(data.size()), length);
    frame.append(length, 4).append(char(code));
    return frame + data;
}

} // namespace

// What the QML cases ask of the reader, the helper program and the peer.
class Devices : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString readerMissing MEMBER readerMissing CONSTANT)
public:
    QString readerMissing;
    std::unique_ptr<VirtualReader> reader;
    CTestPeer *peer = nullptr;
    QTemporaryDir helperFolder;

    // The card script started again (an empty UID: no card in the field).
    Q_INVOKABLE bool startCard(const QString &uid) { return reader && reader->startCard(uid.toLatin1()); }
    Q_INVOKABLE void stopCard()
    {
        if (reader)
            reader->stopCard();
    }
    // A block of the card as hexadecimal text.
    Q_INVOKABLE QString block(int number) const
    {
        return reader ? QString::fromLatin1(reader->block(number).toHex()) : QString();
    }
    // The next run of the fingerprint program: each answer {"code", "templates"
    // (a map of texts), "delay" ms after the previous}.
    Q_INVOKABLE void scriptFingerprint(const QVariantList &answers)
    {
        QJsonArray chunks;
        for (const QVariant &value : answers) {
            const QVariantMap answer = value.toMap();
            QByteArray data;
            if (answer.contains("templates")) {
                QVariantMap templates;
                const QVariantMap given = answer.value("templates").toMap();
                for (auto it = given.begin(); it != given.end(); ++it)
                    templates.insert(it.key(), it.value().toString().toLatin1());
                QDataStream stream(&data, QIODevice::WriteOnly);
                stream.setVersion(18);
                stream << templates;
            }
            chunks.append(QJsonObject { { "hex", QString::fromLatin1(answerFrame(qint8(answer.value("code").toInt()), data).toHex()) },
                                        { "delay", answer.value("delay").toInt() } });
        }
        QFile file(helperFolder.filePath("helper-script.json"));
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(QJsonObject { { "replies", QJsonArray { chunks } } }).toJson());
    }
    // What the fingerprint program was asked.
    Q_INVOKABLE QString helperReceived() const
    {
        QFile file(helperFolder.filePath("helper-received.bin"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().mid(7)) : QString();
    }
    Q_INVOKABLE void clearHelper() const { QFile::remove(helperFolder.filePath("helper-received.bin")); }
    // A template as the record carries it: its bytes as Latin-1 text.
    Q_INVOKABLE QString bytesText(const QVariant &value) const { return QString::fromLatin1(value.toByteArray()); }
};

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
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        if (!hub)
            start();
        QQmlContext *context = engine->rootContext();
        context->setContextProperty("provider", provider);
        context->setContextProperty("devices", &devices);
    }

    void start()
    {
        for (const QmlType &type : treeQmlTypes() + peripheralsQmlTypes())
            type.registerType(type.module, type.name);
        // The helper's local server and its files belong to this run.
        qputenv("TMPDIR", devices.helperFolder.path().toLocal8Bit());
        RpcTest::useTestCertificates();
        devices.reader = std::make_unique<VirtualReader>();
        if (!devices.reader->start(&devices.readerMissing))
            devices.reader.reset();
        else if (!devices.reader->startCard("3a4b5c6d"))
            devices.readerMissing = QStringLiteral("the card script did not start");
        if (!HubTest::openDatabase())
            qFatal("no local database");
        devices.peer = RpcTest::startPeer();
        QString error;
        if (!devices.peer || !devices.peer->scenario().loadJson(scenario, &error))
            qFatal("the test peer did not start: %s", qPrintable(error));
        HubTest::addServerRow(1, QStringLiteral("Alpha"), *devices.peer);
        hub = new CDataProvider;
        HubTest::startHub(*hub);
        if (!TestSupport::waitFor([this] { return hub->rfidSettings(1).value("enable_encription").toBool(); }, 10000))
            qFatal("the card-encoding settings did not arrive");
        page = new QObject;
        provider = new CObjectProvider(page);
    }

    void cleanupTestCase()
    {
        delete page;
        RpcTest::releaseHub(hub);
        delete devices.peer;
        devices.reader.reset();
        HubTest::closeDatabase();
    }

private:
    CDataProvider *hub = nullptr;
    QObject *page = nullptr;
    CObjectProvider *provider = nullptr;
    Devices devices;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "carddevices", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "devicesmain.moc"
