/*
 * Drives the scanner helper through a CHelperLink and a small state machine. begin() starts the
 * program, serverDue leads to the connection, and onConnected() asks for the source list; its
 * answer makes the provider Ready for scan(). Commands go one at a time, and the image ends up in
 * `imageBytes`, announced by complited(). beginFromFile() reaches the same result without the
 * helper.
 */
#include "ctwainprovider.h"

#include "chelperlink.h"
#include "filepicker.h"
#include "peripheralslog.h"

#include <QFile>
#include <QStandardPaths>

const char CTwainProvider::program[] = "twain/QTwainServer.exe";
const char CTwainProvider::serverName[] = "TessarinTwainServer";

namespace {

// "name,source;" items: the second part of every item that has exactly two
// non-empty parts.
QVariantList parseSources(const QString &text)
{
    // "a,One;b;c,Two;" gives One and Two. Empty parts are skipped before counting, so "a,,One"
    // passes as a pair too.
    QVariantList sources;
    const QStringList items = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const QStringList parts = item.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (parts.size() == 2)
            sources.append(parts.at(1));
    }
    return sources;
}

} // namespace

CTwainProvider::CTwainProvider()
    : QObject(nullptr)
{ }

CTwainProvider::~CTwainProvider()
{
    cancel();
}

bool CTwainProvider::begin()
{
    if (currentState != Idle)
        return false;
    // The state stays Idle until serverDue arrives, so a second begin() can find a link still
    // starting; it is ended here before a new one is made.
    cancel();
    auto *next = new CHelperLink(QLatin1String(program), QLatin1String(serverName), this);
    if (!next->programExists()) {
        qCWarning(lcPeripherals).noquote() << "CTwainProvider:" << CHelperLink::programPath(program) << "is missing";
        delete next;
        // The state is still Idle, so begin() can be tried again; true only says that the call was
        // not refused for its state.
        emit error(tr("The scanner program is missing"));
        return true;
    }
    link = next;
    connect(link, &CHelperLink::started, this, &CTwainProvider::onProccessStarted_wait);
    connect(link, &CHelperLink::serverDue, this, &CTwainProvider::onProccessStarted);
    connect(link, &CHelperLink::connected, this, &CTwainProvider::onConnected);
    connect(link, &CHelperLink::readyRead, this, &CTwainProvider::onReadyRead);
    connect(link, &CHelperLink::disconnected, this, &CTwainProvider::onDisconnected);
    connect(link, &CHelperLink::processFailed, this, &CTwainProvider::onProccessFailed);
    connect(link, &CHelperLink::refused, this, &CTwainProvider::onDisconnected);
    link->start();
    return true;
}

bool CTwainProvider::scan(int source, bool color, int resolution, bool showUi)
{
    if (currentState != Ready)
        return false;
    // A failed send is reported by error(), not by the return value, which is true in either case.
    sendCommand(Acquire,
        { { QStringLiteral("source"), source }, { QStringLiteral("resolution"), resolution },
            { QStringLiteral("ui"), showUi }, { QStringLiteral("mode"), color ? 1 : 0 } });
    return true;
}

void CTwainProvider::cancel()
{
    currentState = Idle;
    sources.clear();
    imageBytes.clear();
    if (!link)
        return;
    link->close(CHelperLink::Ending::Kill);
    // Deleted later because cancel() also runs from onDisconnected(), inside a signal of this same
    // link.
    link->deleteLater();
    link = nullptr;
}

bool CTwainProvider::beginFromFile()
{
    const QString path = FilePicker::openFileName(tr("Select image"),
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), tr("JPEG files (*.jpg *.jpeg)"));
    // A closed dialog and an unreadable file both end quietly, with the state and the former image
    // unchanged.
    if (path.isEmpty())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    imageBytes = file.readAll();
    // Ready makes begin() answer false until cancel() is called.
    currentState = Ready;
    emit complited();
    return true;
}

void CTwainProvider::onProccessStarted_wait()
{
    qCDebug(lcPeripherals) << "Start Scan!!!";
}

void CTwainProvider::onProccessStarted()
{
    qCDebug(lcPeripherals) << "Twain START";
    currentState = Connecting;
    if (link)
        link->connectToServer();
}

void CTwainProvider::onConnected()
{
    qCDebug(lcPeripherals) << "Twain connected!";
    currentState = Ready;
    sendCommand(ListSources, QVariantMap());
}

void CTwainProvider::sendCommand(Command command, const QVariantMap &params)
{
    if (currentState != Ready || !link) {
        emit error(tr("Service not ready"));
        return;
    }
    currentState = Busy;
    // Answers carry a result code but no command, so onReadyRead() relies on this value to tell a
    // source list from an image.
    lastCommand = command;
    if (link->send(scannerTaskFrame(command, params)))
        return;
    emit error(tr("Could not send command"));
    // Unlike Idle, this state makes begin() refuse until cancel() resets it.
    currentState = SendFailed;
    link->close(CHelperLink::Ending::Kill);
    link->deleteLater();
    link = nullptr;
}

void CTwainProvider::onReadyRead()
{
    if (!link)
        return;
    const QList<HelperAnswer> answers = link->takeAnswers(false);
    if (answers.isEmpty())
        return;
    const HelperAnswer &answer = answers.first();
    if (answer.code == 0) {
        emit error(tr("Command not executed: ") + helperText(answer.data));
        return;
    }
    if (lastCommand == ListSources) {
        sources = parseSources(helperText(answer.data));
        currentState = Ready;
        emit connected();
    } else if (lastCommand == Acquire) {
        imageBytes = answer.data;
        currentState = Ready;
        emit complited();
    }
}

void CTwainProvider::onDisconnected()
{
    // Reported before cancel() clears the state, the sources and the image, so handlers of error()
    // still see them.
    emit error(tr("Remote host disconneced"));
    cancel();
}

void CTwainProvider::onProccessFailed()
{
    onDisconnected();
}
