/*
 * Runs the client's hub: server sessions, shared record lists, pop-ups, operator settings and the
 * card, scan and fingerprint devices. Starting it reads the stored connection points and brings
 * the controller's servers in line with them. A connection that comes up triggers the session
 * call; its reply fills the server's menu rules and emits serverStarted, to which the shared lists
 * are connected. Messages from all these parts pass through showMessage and a queued signal to the
 * pop-up table. Replies come to static functions, which reach the hub through hubOf.
 */
#include "cdataprovider.h"

#include "cconverter.h"
#include "cdatacollection.h"
#include "cencryptcardcreator.h"
#include "cfingerprintprovider.h"
#include "clog.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "crpcsocket.h"
#include "ctwainprovider.h"
#include "cvideocollector.h"
#include "messagestack.h"
#include "serverstore.h"
#include "cobjectlist.h"
#include "hublog.h"

#include <QBuffer>
#include <QDebug>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMediaPlayer>
#include <QMediaPlaylist>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QWindow>
#include <QtEndian>

#include <algorithm>

namespace {

// Both times are in milliseconds.
const int heartbeatInterval = 1000;
const int updateDelay = 1000;
// A card number is always brought to this length; one more zero byte in front makes the eight that
// a 64-bit number needs.
const int cardNumberBytes = 7;

const char sessionFunction[] = "createConnection(void)";
const char rightsFunction[] = "accessRights(void)";
const char modulesFunction[] = "aboutModules(void)";

// The card reader warning, shown in these words.
const char cardWarningTitle[] = "Ошибка чтения карты";
const char cardWarningText[] = "Проверте подключение считывателя, приложите карту и повторите";

// Reads the text up to the first zero byte, or all of it when there is none: "busy", a zero byte
// and further bytes give "busy".
QString utf8Text(const QByteArray &data)
{
    const int zero = data.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? data : data.left(zero));
}

// The last screen of the application's list, where the pop-ups stand.
QScreen *messageScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return screens.isEmpty() ? nullptr : screens.last();
}

// Its available area.
QRect availableArea()
{
    QScreen *screen = messageScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

// The sounds are compiled into this static library.
static void initHubResources()
{
    // Resources in a static library are not registered by themselves; without this call the
    // qrc:/Sounds paths could not be opened. The macro may not be used inside a namespace, so the
    // function stands outside.
    Q_INIT_RESOURCE(hub);
}

CDataProvider::CDataProvider(QObject *, const QString &localeKey)
    : CAbstractDataProvider(nullptr)
{
    initHubResources();
    // The message type is registered by the base (it travels through queued signals).
    player = new QMediaPlayer(this);
    playlist = new QMediaPlaylist(player);
    playlist->setPlaybackMode(QMediaPlaylist::Sequential);
    player->setPlaylist(playlist);
    player->setVolume(100);
    // A machine without sound output plays nothing; the pop-ups go on.
    connect(player, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), this,
        [this](QMediaPlayer::Error) { qCDebug(lcHub).noquote() << "CDataProvider sound:" << player->errorString(); });

    versionRecord = new SVersion;

    twain = new CTwainProvider;
    connect(twain, &CTwainProvider::error, this, &CDataProvider::onTwainError);
    fingerPrintClient = new CFingerPrintProvider(this);
    connect(fingerPrintClient, &CFingerPrintProvider::notify, this, &CDataProvider::onFingerPrintNotify);

    controller = new CRpcController(this);
    // g_DATAPROVIDER is not set while the hub is built: the provider part
    // registers here.
    controller->createRegistration(this);
    connect(controller, &CRpcController::serverConnected, this, &CDataProvider::onServerConnected);
    connect(controller, &CRpcController::serverDisconnected, this, &CDataProvider::onServerDisconnected);
    connect(controller, &CRpcController::messageRequested, this,
        [this](CMessageWidget::Type type, int server, const QString &text) { showMessage(type, server, text); });

    // The pointer is not kept here; the destructor gets the collector back from videoCollector().
    new CVideoCollector(this);

    this->localeKey = localeKey;
    // The empty key stands for Russian. A key missing from this table makes locale() fall back to
    // the application's default locale.
    locales.insert(QString(), QLocale(QLocale::Russian, QLocale::Russia));

    // Queued, so showMessage returns before any pop-up exists, and the widget is made later in the
    // hub's own thread, whichever thread sent the message.
    connect(this, &CDataProvider::messageCreated, this, &CDataProvider::onMessageCreated, Qt::QueuedConnection);

    cardCreator = new cEncryptCardCreator;
    connect(cardCreator, &cEncryptCardCreator::statusChanges, this, &CDataProvider::onReaderStatusChanges);
    connect(cardCreator, &cEncryptCardCreator::readCardCompleted, this, &CDataProvider::onReadCardCompleted);

    heartbeat = new QTimer(this);
    heartbeat->setInterval(heartbeatInterval);
    connect(heartbeat, &QTimer::timeout, this, &CDataProvider::onTimeout);
    heartbeat->start();
}

CDataProvider::~CDataProvider()
{
    // From here on no provider finds this hub (the provider part among them).
    if (g_DATAPROVIDER == this)
        g_DATAPROVIDER = nullptr;
    // Stopped first, so no tick reaches listeners while the parts are being taken down.
    disconnect(heartbeat, &QTimer::timeout, this, &CDataProvider::onTimeout);
    heartbeat->stop();
    // Every stream thread is ended and waited for while the hub is whole.
    delete videoCollector();
    // Released here, not later: at the end of the program no event loop is
    // left to run a later deletion, and the worker must stop and close the
    // reader first.
    disconnect(cardCreator, &cEncryptCardCreator::statusChanges, this, nullptr);
    disconnect(cardCreator, &cEncryptCardCreator::readCardCompleted, this, nullptr);
    delete cardCreator;
    cardCreator = nullptr;
    delete twain;
    // As a child of the hub it is deleted with it even if no event loop runs the queued deletion.
    fingerPrintClient->deleteLater();
    delete versionRecord;
    versionRecord = nullptr;
    CLog::write(QStringLiteral("PROVERKA"), QStringLiteral("Destruct CDataProvider"), true, true, false);
    // The pop-ups belong to the parent window; none reports back to this hub.
    for (CMessageWidget *widget : qAsConst(messages))
        widget->disconnect(this);
    // The controller goes now, finishing every connection and waiting for
    // their threads, while the hub is whole; the other children follow.
    if (controller) {
        controller->removeRegistration(uid());
        delete controller.data();
    }
}

// May be called again, for example after a settings change: onUpdated then compares every stored
// server with its record, and createShared refreshes its lists instead of making them.
void CDataProvider::start()
{
    onUpdated();
    createShared();
}

// ---- shared record lists and collections

namespace {

// Only these sections have a shared list; object() returns null for any other.
const char *const sharedSections[] = { "Posts", "Districts", "Areas", "Schedules", "Scripts", "VisorSettings",
    "Reports", "SkudSamples", "SkudDevices", "SkudChannels", "SkudRfidSettings", "SkudRfidSettingsSsid" };
const char *const sharedCollectionSections[] = { "Districts", "Persons" };

} // namespace

void CDataProvider::createShared()
{
    // Made once: a later start (after a settings change) reads them again,
    // so that models built on them keep their lists.
    if (!sharedLists.isEmpty() || !sharedCollections.isEmpty()) {
        // The tables hold guarded pointers, so an entry whose list has been deleted elsewhere
        // reads as null and is passed over.
        for (const QPointer<CObjectList> &list : qAsConst(sharedLists)) {
            if (list)
                list->refrash();
        }
        for (const QPointer<CDataCollection> &shared : qAsConst(sharedCollections)) {
            if (shared)
                shared->refrash();
        }
        return;
    }
    for (const char *section : sharedSections)
        sharedLists.insert(QLatin1String(section), createObject(this, QLatin1String(section), QVariantMap(), 0));
    for (const char *section : sharedCollectionSections)
        createCollection(QLatin1String(section));
}

CObjectList *CDataProvider::object(const QString &section) const
{
    return sharedLists.value(section).data();
}

CDataCollection *CDataProvider::collection(const QString &section) const
{
    return sharedCollections.value(section).data();
}

// Makes a list and ties it to the servers' starts and losses. The parent given by the caller owns
// the list; only createShared enters it in the shared table.
CObjectList *CDataProvider::createObject(
    QObject *parent, const QString &section, const QVariantMap &filter, int server)
{
    auto *list = new CObjectList(parent, section, filter, server);
    list->hideAccessesErrors(true);
    connect(this, &CDataProvider::serverStarted, list, &CObjectList::serverConnected);
    connect(this, &CDataProvider::disconnected, list, &CObjectList::serverDisconnected);
    return list;
}

void CDataProvider::createCollection(const QString &section)
{
    // The collection reads the section with "New" added but is stored under the plain name:
    // collection("Persons") returns the one for "PersonsNew".
    auto *shared = new CDataCollection(section + QStringLiteral("New"), this);
    connect(this, &CDataProvider::serverStarted, shared, &CDataCollection::onServerConnected);
    connect(this, &CDataProvider::disconnected, shared, &CDataCollection::onServerDisconnected);
    sharedCollections.insert(section, shared);
}

void CDataProvider::update()
{
    // Every call schedules a run of its own; calls close together are not merged.
    QTimer::singleShot(updateDelay, this, &CDataProvider::onUpdated);
}

CRpcController *CDataProvider::rpcController() const
{
    return controller.data();
}

QHash<int, CRpcServer *> CDataProvider::servers() const
{
    return CAbstractDataProvider::servers();
}

QMap<QUuid, CRpcSocket *> *CDataProvider::exchangePool()
{
    // Points to the hub's own table, so it is valid only as long as the hub.
    return &exchanges;
}

void CDataProvider::onExchangeFinished(const QUuid &uid)
{
    exchanges.remove(uid);
}

void CDataProvider::receivedEvent(int, const QString &, const QVariantMap &)
{ }

// ---- servers and sessions

void CDataProvider::onUpdated()
{
    if (!controller)
        return;
    // Adds servers and changes them according to the stored points. A record that has no stored
    // point any more is not touched by this loop.
    for (const SServerPoint &point : readServers(userId)) {
        const int id = point.id;
        const QString &name = point.name;
        const QString &address = point.address;
        // A port outside 1 to 65535 (an old settings dialog took up to 99999)
        // is never connected to: the record gets 0, which no connection uses.
        const bool portUsable = validServerPort(point.port);
        const int port = portUsable ? int(point.port) : 0;
        // Keeps the number as stored for the warning, since the record gets 0: a stored 70000 is
        // logged as 70000.
        const QString storedPort = QString::number(point.port);
        const QString &user = point.user;
        const QString &password = point.password;
        const bool inUse = point.active;
        // Remembers the port last warned about, because this runs on every update. A stored 70000
        // is logged once, a later 80000 again, and a usable port clears the entry so that a
        // relapse is logged too.
        if (portUsable) {
            unusablePorts.remove(id);
        } else if (!unusablePorts.contains(id) || unusablePorts.value(id) != storedPort) {
            unusablePorts.insert(id, storedPort);
            qCWarning(lcHub).noquote() << QStringLiteral(
                "Server \"%1\" (%2:%3): the port is outside 1 to 65535; the server is not connected to")
                                              .arg(name, address, storedPort);
        }

        CRpcServer *record = controller->server(id);
        CRpcSocket *connection = controller->socket(id);
        bool changed = false;
        if (!record) {
            // A new record counts as changed, so its fields are filled below.
            record = controller->createServer(id);
            changed = true;
        } else if (record->address() != address || record->port() != port || record->user() != user
            || record->password() != password || record->isUsing() != inUse) {
            changed = true;
        }
        // Set outside the change test: a new name alone does not restart the connection.
        record->setName(name);
        // A missing connection is treated like a change. The record is filled first, because
        // createSocket receives it and a restart should meet the new values.
        if (changed || !connection) {
            record->setAddress(address);
            record->setPort(port);
            record->setUser(user);
            record->setPassword(password);
            record->setUsing(inUse);
            if (!connection)
                controller->createSocket(record);
            else if (inUse)
                connection->start();
            else
                connection->stop();
        } else if (record->isUsing() && record->isActive()) {
            // Nothing changed: the session stays up, so the row says so again
            // (a saved connection point is marked not connected), and the
            // menu rules are read again.
            setServerConnected(id, true);
            sendSessionCall(record);
        }
    }
}

// Logs in with the record's user and the program's version. The answer goes to serverReply, which
// stores the menu rules and reports the server as started.
void CDataProvider::sendSessionCall(CRpcServer *record)
{
    execute(QString::fromLatin1(sessionFunction),
        {
            { QStringLiteral("login"), record->user() },
            { QStringLiteral("password"), record->password() },
            { QStringLiteral("software"), versionRecord->name },
            { QStringLiteral("software_major"), versionRecord->major },
            { QStringLiteral("software_minor"), versionRecord->minor },
            { QStringLiteral("software_version"), 1 },
        },
        &CDataProvider::serverReply, record->id());
}

void CDataProvider::onServerConnected(CRpcServer *server)
{
    if (!server)
        return;
    qCDebug(lcHub).noquote() << "CDataProvider::onServerConnected" << server->id();
    // Marks the session as up; without this entry onServerDisconnected would take its end for one
    // more failed attempt.
    sessionsUp.insert(server->id());
    setServerConnected(server->id(), true);
    emit connected(server->id());
    sendSessionCall(server);
    // Independent of the session call: serverStarted follows from that call's reply alone, so the
    // access rights may arrive before or after it.
    execute(QString::fromLatin1(rightsFunction), {}, &CDataProvider::serverAccessRights, server->id());
}

void CDataProvider::onServerDisconnected(CRpcServer *server)
{
    // Every failed connection attempt reports a loss; only the end of a
    // session that was up changes anything.
    if (!server || !sessionsUp.remove(server->id()))
        return;
    setServerConnected(server->id(), false);
    // The menu queries go through the rules of all servers, so emptying these removes the lost
    // server's entries before listeners hear of the loss.
    server->setRules({});
    emit disconnected(server->id());
}

// The common gate of the hub's replies. It returns the hub and sets the record only for a
// successful, non-empty reply of a server in use; null tells the caller to stop, and by then a
// failure has been passed to showReplyError.
CDataProvider *CDataProvider::hubOf(
    CRpcProvider *provider, int server, bool success, const QByteArray &data, CRpcServer **record)
{
    auto *hub = dynamic_cast<CDataProvider *>(provider);
    if (!hub || data.isEmpty() || !hub->controller)
        return nullptr;
    *record = hub->controller->server(server);
    // A server switched off while its reply was on the way is ignored, errors included, as this
    // stands before the success check.
    if (!*record || !(*record)->isUsing())
        return nullptr;
    if (!success) {
        hub->showReplyError(*record, data);
        return nullptr;
    }
    return hub;
}

void CDataProvider::showReplyError(CRpcServer *record, const QByteArray &data)
{
    // The server's name opens the title, so the same error from two differently named servers
    // makes two pop-ups.
    showMessage(CMessageWidget::Error, record->name() + QStringLiteral(": ") + tr("error"), utf8Text(data));
}

void CDataProvider::serverReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data)
{
    if (metadata.isEmpty())
        return;
    CRpcServer *record = nullptr;
    CDataProvider *hub = hubOf(provider, server, success, data, &record);
    if (!hub)
        return;
    QMap<QString, SRule> rules;
    for (const QVector<QVariant> &row : CConverter::data(data)) {
        // Column 10 is the last one read, so a usable row needs at least eleven cells; shorter
        // rows are left out.
        if (row.size() < 11)
            continue;
        SRule rule(row.at(0).toString(), row.at(1).toString(), row.at(7).toString(), row.at(8).toString(),
            row.at(9).toString(), row.at(10).toInt());
        rule.enabled = row.at(2).toBool();
        rule.extra1 = row.at(3).toBool();
        rule.extra2 = row.at(4).toBool();
        rule.extra3 = row.at(5).toBool();
        rule.visible = row.at(6).toBool();
        rule.server = server;
        // Keyed by section: when a reply names a section twice, the later row replaces the earlier
        // one.
        rules.insert(rule.section, rule);
    }
    // Stored before the signals, so that slots asking for rules get the new ones.
    record->setRules(rules);
    emit hub->authorized(server);
    // Sets the lists made by createObject going. As onUpdated repeats the session call for an
    // unchanged active server, listeners can get this more than once in one session.
    emit hub->serverStarted(server);
}

void CDataProvider::serverAccessRights(
    CRpcProvider *provider, int server, bool success, const QByteArray &, const QByteArray &data)
{
    CRpcServer *record = nullptr;
    CDataProvider *hub = hubOf(provider, server, success, data, &record);
    if (!hub)
        return;
    // Built aside and assigned whole, so a right missing from the new reply does not linger from
    // an earlier one.
    QHash<QString, int> rights;
    for (const QVector<QVariant> &row : CConverter::data(data)) {
        if (row.size() == 2)
            rights.insert(row.at(0).toString(), row.at(1).toInt());
    }
    record->rights = rights;
}

void CDataProvider::modulesInfo()
{
    execute(QString::fromLatin1(modulesFunction), {}, &CDataProvider::modulesReply, 0);
}

void CDataProvider::modulesReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &, const QByteArray &data)
{
    CRpcServer *record = nullptr;
    CDataProvider *hub = hubOf(provider, server, success, data, &record);
    if (!hub)
        return;
    const TRows rows = CConverter::data(data);
    // An empty result keeps the former text and sends no signal.
    if (rows.isEmpty())
        return;
    // Only the first cell of the first row counts; a first row without cells clears the text.
    record->setAbout(rows.first().isEmpty() ? QString() : rows.first().first().toString());
    emit hub->updateModulesInfo(server);
}

// ---- menu rules

SRule CDataProvider::rule(const QString &section) const
{
    // The first server with the section answers. The servers come from a hash, so which one is
    // first is not fixed. If none has it, a default rule is returned.
    for (CRpcServer *record : servers()) {
        const QMap<QString, SRule> rules = record->rules();
        const auto found = rules.constFind(section);
        if (found != rules.constEnd())
            return found.value();
    }
    return SRule();
}

QStringList CDataProvider::sections(const QString &category) const
{
    // The map sorts by order number and holds one section per number: orders 20 and 10 come out as
    // 10, 20, and a section two servers give with the same order appears once. Different sections
    // need different orders to appear together.
    QMap<int, QString> byOrder;
    for (CRpcServer *record : servers()) {
        for (const SRule &rule : record->rules()) {
            if (rule.category == category && rule.enabled)
                byOrder.insert(rule.order, rule.section);
        }
    }
    return byOrder.values();
}

QStringList CDataProvider::categories() const
{
    QStringList result;
    for (CRpcServer *record : servers()) {
        for (const SRule &rule : record->rules()) {
            // Visibility is asked for here but not in sections(), which goes by `enabled` alone.
            if (rule.enabled && rule.visible && !result.contains(rule.category))
                result.append(rule.category);
        }
    }
    std::sort(result.begin(), result.end());
    return result;
}

// ---- messages

QString CDataProvider::filteredMessage(const QString &message)
{
    // Trimmed only for this comparison; a message that passes keeps its own spaces.
    const QString trimmed = message.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("Success")
        || trimmed == QLatin1String("Processing access error"))
        return QString();
    QString text = message;
    // Looked for anywhere in the text, as the database error may be wrapped in other words; the
    // whole message is replaced, details included.
    if (text.contains(QLatin1String("UNIQUE constraint failed")))
        text = tr("Non unique values are specified");
    if (text.contains(QLatin1String("FOREIGN KEY constraint failed Unable to fetch row")))
        text = tr("There are active links to the object being deleted. Operation aborted");
    return text;
}

void CDataProvider::showMessage(CMessageWidget::Type type, const QString &title, const QString &message)
{
    const QString text = filteredMessage(message);
    if (text.isNull())
        return;
    emit messageCreated(type, title, text);
}

QList<CMessageWidget *> CDataProvider::messageWidgets() const
{
    return messages.values();
}

void CDataProvider::onMessageCreated(CMessageWidget::Type type, const QString &title, const QString &message)
{
    // While a pop-up is up, the same title and text are not shown again, whatever their type. The
    // key goes when the pop-up is forgotten, and the message can then appear anew.
    const QString key = title + message;
    if (messageKeys.contains(key))
        return;
    qCDebug(lcHub).noquote() << "CDataProvider::onMessageCreated()" << int(type) << title + ":" << message;

    playlist->clear();
    playlist->addMedia(QUrl(type == CMessageWidget::Error ? QStringLiteral("qrc:/Sounds/error.mp3")
                                                          : QStringLiteral("qrc:/Sounds/warning.mp3")));
    if (player->state() != QMediaPlayer::PlayingState)
        player->play();

    const QRect available = availableArea();
    auto *widget = new CMessageWidget(qobject_cast<QWidget *>(parent()), type, title, message);
    connect(widget, &CMessageWidget::deactivated, this, &CDataProvider::onMessageDeactivated);
    // A window of that screen also where the screens are X screens of their own.
    widget->winId();
    // Calling winId() has created the native window, so its handle exists before the first show
    // and can be put on the chosen screen.
    if (QScreen *screen = messageScreen(); screen && widget->windowHandle())
        widget->windowHandle()->setScreen(screen);
    // A first place, as if it were the only pop-up; updateMessages below gives it its real one in
    // the stack.
    widget->move(MessageStack::position(available, 0, 1));
    widget->show();

    // Two pop-ups of one millisecond: the later one takes the next free id.
    qint64 id = widget->id();
    // With 500 and 501 held, a third pop-up of id 500 is stored as 502.
    while (messages.contains(id))
        ++id;
    widget->setProperty("messageId", id);
    messages.insert(id, widget);
    // Both tables must be filled before updateMessages, which may already remove pop-ups from
    // them.
    messageKeys.insert(key, id);
    updateMessages();
}

void CDataProvider::updateMessages()
{
    const QRect available = availableArea();
    // Keys are creation times, moved on by a few at most, so the first is the oldest. The table is
    // read afresh in every turn because the slot run by deactivate() changes it and calls
    // updateMessages itself.
    while (!messages.isEmpty() && messages.size() > MessageStack::capacity(available.height())) {
        // Its `deactivated` takes it out of both tables at once.
        const qint64 oldest = messages.firstKey();
        messages.first()->deactivate();
        // Without this fallback a pop-up whose deactivation did not remove it would keep the loop
        // running for ever.
        if (messages.contains(oldest))
            forgetMessage(oldest);
    }
    // Counted only now, as the places depend on how many pop-ups are left.
    const int count = messages.size();
    int index = 0;
    for (CMessageWidget *widget : qAsConst(messages))
        widget->move(MessageStack::position(available, index++, count));
}

void CDataProvider::onMessageDeactivated(qint64)
{
    // The pop-up's own id may have been moved on to keep the table's keys apart.
    auto *widget = qobject_cast<CMessageWidget *>(sender());
    const qint64 id = widget ? widget->property("messageId").toLongLong() : 0;
    // Ends the call for a pop-up that is already forgotten, and for id 0, which stands for a
    // missing sender.
    if (!messages.contains(id))
        return;
    forgetMessage(id);
    updateMessages();
}

void CDataProvider::forgetMessage(qint64 id)
{
    messages.remove(id);
    for (auto it = messageKeys.begin(); it != messageKeys.end();) {
        // erase() invalidates the iterator and returns the next one, so the loop steps forward
        // only when nothing is erased.
        if (it.value() == id)
            it = messageKeys.erase(it);
        else
            ++it;
    }
}

// ---- operator settings

void CDataProvider::updateUsers(const char *column, int value)
{
    // Writes one setting of the current operator. The column is put into the statement's text,
    // since SQL cannot bind an identifier, so callers must pass a fixed column name. A failed
    // statement is only logged.
    QSqlQuery query;
    if (!query.exec(QStringLiteral("UPDATE users SET %1 = %2 WHERE id = %3")
                        .arg(QLatin1String(column))
                        .arg(value)
                        .arg(userId)))
        qCDebug(lcHub).noquote() << query.lastError().text();
}

void CDataProvider::updateRfidFormat(int format)
{
    // Corrected before the comparison: 5 becomes 1, and if 1 is already held nothing is written.
    if (format != 1 && format != 2)
        format = 1;
    if (format == rfidFormatValue)
        return;
    updateUsers("rfid_format", format);
    rfidFormatValue = format;
}

void CDataProvider::updateQrFormat(int format)
{
    // Any number is accepted here, unlike the RFID format; an unchanged one costs no database
    // write.
    if (format == qrFormatValue)
        return;
    updateUsers("qr_format", format);
    qrFormatValue = format;
}

void CDataProvider::updateFingerPrintVendor(int format)
{
    if (format == fingerPrintVendorValue)
        return;
    updateUsers("fingerprint_vendor", format);
    fingerPrintVendorValue = format;
}

// ---- card reader

bool CDataProvider::isReadCardReady() const
{
    // Also false once the destructor has cleared the pointer.
    return cardCreator && cardCreator->status();
}

// Takes over the job in either case: it goes to the card creator, or is deleted here when no
// reader is ready. The caller must not use it afterwards. On false, readCardCompleted is not
// emitted, so the return value is the only answer.
bool CDataProvider::execCard(QVariantHash *job)
{
    if (isReadCardReady()) {
        cardCreator->execCard(job);
        return true;
    }
    showMessage(CMessageWidget::Warning, QString::fromUtf8(cardWarningTitle), QString::fromUtf8(cardWarningText));
    delete job;
    return false;
}

void CDataProvider::onReaderStatusChanges(bool)
{
    // Listeners get no value with the signal; they ask isReadCardReady() for it.
    emit cardReaderStateChanged();
}

// Reads the UID with its first byte as the lowest. The bytes 01 02 03 04 are reversed to 04 03 02
// 01 and padded in front to seven, giving the code 00000004030201 and the decimal 67305985.
QVariantMap CDataProvider::cardNumber(const QByteArray &uid)
{
    QByteArray bytes = uid;
    std::reverse(bytes.begin(), bytes.end());
    // The bytes are already reversed, so the right end holds the first seven of a longer UID.
    if (bytes.size() > cardNumberBytes)
        bytes = bytes.right(cardNumberBytes);
    else
        bytes.prepend(QByteArray(cardNumberBytes - bytes.size(), '\0'));
    // The conversion reads eight bytes from the pointer; the leading zero byte supplies the eighth
    // without changing the number.
    const quint64 number = qFromBigEndian<quint64>(QByteArray(1, '\0').append(bytes).constData());
    return {
        { QStringLiteral("decimal"), QString::number(number) },
        { QStringLiteral("code"), bytes.toHex() },
    };
}

void CDataProvider::onReadCardCompleted(QVariantHash *params)
{
    // A failed read is reported with these zeros, a finished clear with empty strings, so
    // listeners can tell the two apart.
    QVariantMap result { { QStringLiteral("decimal"), 0 }, { QStringLiteral("code"), 0 } };
    // A job back without "uid" read no card (its time ran out, the reader
    // was lost or the library could not start): a failed read too.
    if (!params || params->value(QStringLiteral("error")).toInt() != 0 || !params->contains(QStringLiteral("uid"))) {
        // The job belongs to this slot and is deleted on every path; deleting a null one does
        // nothing.
        delete params;
        showMessage(
            CMessageWidget::Warning, QString::fromUtf8(cardWarningTitle), QString::fromUtf8(cardWarningText));
        emit readCardCompleted(result);
        return;
    }
    // Copied out before the job is deleted below.
    const QByteArray uid = params->value(QStringLiteral("uid")).toByteArray();
    qCDebug(lcHub).noquote() << "CDataProvider::onReadCardCompleted uid =" << uid.toHex();
    delete params;
    // A done clear gives back no UID: there is no card number to show.
    if (uid.isEmpty()) {
        emit readCardCompleted({ { QStringLiteral("decimal"), QString() }, { QStringLiteral("code"), QString() } });
        return;
    }
    result = cardNumber(uid);
    qCDebug(lcHub) << "CDataProvider::onReadCardCompleted result" << result;
    emit readCardCompleted(result);
}

// ---- peripherals and services

void CDataProvider::onTimeout()
{
    emit timeout();
}

void CDataProvider::onTwainError(const QString &text)
{
    showMessage(CMessageWidget::Error, tr("Scan module error"), text);
}

void CDataProvider::onFingerPrintNotify(uint8_t type, const QString &text)
{
    // Type 1 is shown as a warning and 2 as an error; any other number is a plain notification.
    CMessageWidget::Type messageType = CMessageWidget::Notification;
    if (type == 1)
        messageType = CMessageWidget::Warning;
    else if (type == 2)
        messageType = CMessageWidget::Error;
    showMessage(messageType, tr("Fingerprint module"), text);
}

QVariantMap CDataProvider::rfidSettings(int server) const
{
    // The records of id 1 of that server in the two shared settings lists.
    CObjectList *settingsList = object(QStringLiteral("SkudRfidSettings"));
    CObjectList *ssidList = object(QStringLiteral("SkudRfidSettingsSsid"));
    const int settingsRow = settingsList ? settingsList->row(server, 1) : -1;
    const int ssidRow = ssidList ? ssidList->row(server, 1) : -1;
    // Both records are needed: with only one of them the result is the same set of defaults as
    // with none.
    if (settingsRow < 0 || ssidRow < 0)
        return rfidSettings(nullptr, nullptr);
    QVariantMap settings;
    // Copied into a plain map, so the rules of what depends on what stay in the other overload,
    // which needs no lists.
    for (const char *key : { "enable_encription", "enable_tessarin", "enable_tessarin_ultralight",
             "enable_tessarin_classic", "enable_tessarin_plus", "enable_tessarin_desfire", "enable_hiksvision",
             "enable_hikvision_classic", "cell_tessarin", "cell_hikvision" })
        settings.insert(QLatin1String(key), settingsList->value(settingsRow, QLatin1String(key)));
    const QVariantMap ssid { { QStringLiteral("ssid"), ssidList->value(ssidRow, QStringLiteral("ssid")) } };
    return rfidSettings(&settings, &ssid);
}

QVariantMap CDataProvider::rfidSettings(const QVariantMap *settings, const QVariantMap *ssid)
{
    // Every key is present from the start, so callers can read any of them whichever branch
    // returns below.
    QVariantMap result {
        { QStringLiteral("ssid"), QString() },
        { QStringLiteral("enable_encription"), false },
        { QStringLiteral("enable_tessarin"), false },
        { QStringLiteral("enable_tessarin_ultralight"), false },
        { QStringLiteral("enable_tessarin_classic"), false },
        { QStringLiteral("enable_tessarin_plus"), false },
        { QStringLiteral("enable_tessarin_desfire"), false },
        { QStringLiteral("cell_tessarin"), 1 },
        { QStringLiteral("enable_hiksvision"), false },
        { QStringLiteral("enable_hikvision_classic"), false },
        { QStringLiteral("cell_hikvision"), 2 },
    };
    if (!settings || !ssid)
        return result;
    auto flag = [settings](const char *key) { return settings->value(QLatin1String(key)).toBool(); };
    auto number = [settings](const char *key) { return settings->value(QLatin1String(key)).toInt(); };
    const bool encryption = flag("enable_encription");
    result.insert(QStringLiteral("enable_encription"), encryption);
    // With encryption off, everything else stays at its default, even flags stored as on.
    if (!encryption)
        return result;
    // Padded with zeros on the left to 32 characters: a text of 4 gets 28 zeros in front. A longer
    // text is kept whole.
    result.insert(QStringLiteral("ssid"),
        ssid->value(QStringLiteral("ssid")).toString().rightJustified(32, QLatin1Char('0')));
    const bool first = flag("enable_tessarin");
    result.insert(QStringLiteral("enable_tessarin"), first);
    // The details count only when their group is on: with "enable_tessarin" off, a stored
    // "enable_tessarin_classic" still comes out false and the cell stays 1.
    if (first) {
        for (const char *key : { "enable_tessarin_ultralight", "enable_tessarin_classic", "enable_tessarin_plus",
                 "enable_tessarin_desfire" })
            result.insert(QLatin1String(key), flag(key));
        result.insert(QStringLiteral("cell_tessarin"), number("cell_tessarin"));
    }
    const bool second = flag("enable_hiksvision");
    result.insert(QStringLiteral("enable_hiksvision"), second);
    // The same rule for the second group, whose cell stays 2 while it is off.
    if (second) {
        result.insert(QStringLiteral("enable_hikvision_classic"), flag("enable_hikvision_classic"));
        result.insert(QStringLiteral("cell_hikvision"), number("cell_hikvision"));
    }
    return result;
}

QString CDataProvider::marker(const QString &source) const
{
    // The source is a JPEG written as hex digits. The buffer works on this array without copying
    // it, so the array must outlive the reading.
    QByteArray bytes = QByteArray::fromHex(source.toLatin1());
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "JPEG");
    const QImage image = reader.read();
    if (image.isNull())
        return QString();
    // Empty when the image carries no text under this key.
    return image.text(QStringLiteral("mark"));
}

void CDataProvider::openAgreement(const QVariantMap &params)
{
    emit needOpenAgreement(params);
}

QLocale CDataProvider::locale() const
{
    // Only keys entered in `locales` are known; for another one QLocale() gives the default
    // locale.
    return locales.value(localeKey, QLocale());
}
