/*
 * Drives one enrolment at a time through a helper program. createTemplates opens a new link; the
 * link then reports that the server is due, the slot connects, and the kept request is sent once
 * the socket is connected. Answers that arrive become prompts, an error or the finished templates.
 * Every slot that uses the link checks it first, because closeLink clears it.
 */
#include "cfingerprintprovider.h"

#include "chelperlink.h"
#include "peripheralslog.h"

#include <QDataStream>

const char CFingerPrintProvider::program[] = "Tessarin.FingerPrintCreator.exe";
const char CFingerPrintProvider::serverName[] = "TessarinFingerPrintServer";

namespace {

enum AnswerCode : qint8 { PressFinger = 5, RiseFinger = 6, CreateFailed = 2, TemplatesReady = -1 };

const char *const vendorKeys[] = { "ZkTeco", "Hikvision", "Anviz", "Dahua" };

// False when the data are no parameter map.
bool readTemplates(const QByteArray &data, QVariantMap *templates)
{
    QVariantMap map;
    QDataStream stream(data);
    // Fixes the serialisation format, which must match the one the helper writes, whatever Qt
    // version the client is built with.
    stream.setVersion(18);
    stream >> map;
    if (stream.status() != QDataStream::Ok) {
        qCWarning(lcPeripherals).noquote() << "CFingerPrintProvider: templates answer of" << data.size()
                                           << "bytes is no parameter map";
        return false;
    }
    // Fills in absent vendors: a map with only "Anviz" comes out with the other three keys holding
    // invalid values. The caller's map is replaced only after a good read, so a failed one keeps
    // the earlier templates.
    for (const char *key : vendorKeys) {
        if (!map.contains(QLatin1String(key)))
            map.insert(QLatin1String(key), QVariant());
    }
    *templates = map;
    return true;
}

} // namespace

CFingerPrintProvider::CFingerPrintProvider(QObject *parent)
    : QObject(parent)
{ }

CFingerPrintProvider::~CFingerPrintProvider()
{
    closeLink();
}

void CFingerPrintProvider::createTemplates(const QString &vendor)
{
    // Ends a run still in progress, so its answers cannot mix with the new one's.
    closeLink();
    auto *next = new CHelperLink(QLatin1String(program), QLatin1String(serverName), this);
    if (!next->programExists()) {
        qCWarning(lcPeripherals).noquote() << "CFingerPrintProvider:" << CHelperLink::programPath(program)
                                           << "is missing";
        // It was never started or connected to anything, so it can be deleted directly.
        delete next;
        emit moduleFingerError();
        return;
    }
    // Must be set before start(), since the slots reach the helper through this pointer.
    link = next;
    // Kept until the socket is connected, at least the link's connect delay later.
    request = vendor;
    connect(link, &CHelperLink::started, this, &CFingerPrintProvider::onProccessStarted);
    connect(link, &CHelperLink::serverDue, this, &CFingerPrintProvider::onServerStarted);
    connect(link, &CHelperLink::connected, this, &CFingerPrintProvider::onConnected);
    connect(link, &CHelperLink::disconnected, this, &CFingerPrintProvider::onDisconnected);
    connect(link, &CHelperLink::readyRead, this, &CFingerPrintProvider::onReadyRead);
    connect(link, &CHelperLink::processFailed, this, &CFingerPrintProvider::onProccessFailed);
    connect(link, &CHelperLink::refused, this, &CFingerPrintProvider::onProccessFailed);
    link->start();
}

void CFingerPrintProvider::onProccessStarted()
{
    qCDebug(lcPeripherals) << "CFingerPrintProvider::onProccessStarted()";
}

void CFingerPrintProvider::onServerStarted()
{
    if (link)
        link->connectToServer();
}

void CFingerPrintProvider::onConnected()
{
    if (link && !link->send(fingerPrintTaskFrame(request)))
        closeLink();
}

void CFingerPrintProvider::onDisconnected()
{ }

void CFingerPrintProvider::onReadyRead()
{
    if (!link)
        return;
    const QList<HelperAnswer> answers = link->takeAnswers(true);
    for (const HelperAnswer &answer : answers) {
        switch (answer.code) {
        case PressFinger:
            emit needPressFinger();
            break;
        case RiseFinger:
            emit needRiseFinger();
            break;
        // The link stays open here, so the program can go on sending answers.
        case CreateFailed:
            emit createFingerError();
            break;
        case TemplatesReady:
            // Closed before the result is announced, so a handler may start the next enrolment at
            // once. The answers are a local list and outlive the link.
            closeLink();
            if (readTemplates(answer.data, &templatesMap))
                emit createFingerSuccess();
            else
                emit createFingerError();
            return; // the link is gone with whatever followed
        default:
            break;
        }
    }
}

void CFingerPrintProvider::onProccessFailed()
{
    closeLink();
    emit moduleFingerError();
}

void CFingerPrintProvider::closeLink()
{
    if (!link)
        return;
    link->close(CHelperLink::Ending::Close);
    // Deletion is deferred because this often runs inside a slot called by the link's own signal.
    link->deleteLater();
    link = nullptr;
}
