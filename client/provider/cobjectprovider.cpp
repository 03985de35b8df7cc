/*
 * Gives QML pages one object for making models, lists and items, running modal dialogs, reading
 * and writing text files, and reaching card and server services. Much of it forwards to helpers;
 * the logic kept here is mainly the choice of levels, filters and servers for the models. A page
 * that wants its own levels calls createGroups, then appendGroup from the outermost level inwards,
 * and then a factory that takes the levels, which empties the pending list. Server 0 stands for no
 * server throughout. Dialog calls block in their own event loop until the dialog is closed.
 */
#include "cobjectprovider.h"

#include "cabstractdataprovider.h"
#include "cardnumbers.h"
#include "ccardoperations.h"
#include "cdatacollection.h"
#include "crpcserver.h"
#include "cselectiondialog.h"
#include "filepicker.h"
#include "cimageview.h"
#include "fwebcamera.h"
#include "pageqr.h"
#include "pageutils.h"
#include "providerhub.h"
#include "providerlog.h"
#include "textfiles.h"

#include <QQmlEngine>
#include <QClipboard>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWidget>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Handed to the reader in fileContentAsUtf8 as the codec to fall back on.
const char fallbackCodec[] = "Windows-1251";
const QString jsonFilter = QStringLiteral("JSON (*.json)");
const int dialogHeight = 540;
// Cut from the end of a tree model's type to get the name of its collection in the hub.
const QString collectionSuffix = QStringLiteral("New");

SGroup group(int level, const QString &name, const QString &type, bool hierarchical = false)
{
    // The parent filter is not set here; appendGroup fills it in afterwards for the levels that
    // pages define.
    SGroup value;
    value.level = level;
    value.name = name;
    value.type = type;
    value.hierarchical = hierarchical;
    return value;
}

// The map with ":server" set to the server, replacing any.
QVariantMap withServer(QVariantMap filter, int server)
{
    // The map is taken by value, so the caller's filter stays unchanged.
    filter.insert(QStringLiteral(":server"), server);
    return filter;
}

// The types that pages pass to the provider and get back from it, known to
// QML by their names.
void registerPageTypes()
{
    // The static initialiser runs once per program, however many providers are created.
    static const bool registered = [] {
        qRegisterMetaType<CObjectTreeModel *>();
        qRegisterMetaType<CObjectModel *>();
        qRegisterMetaType<CObjectList *>();
        qRegisterMetaType<CObjectItem *>();
        qRegisterMetaType<CReport *>();
        qRegisterMetaType<CExecutor *>();
        qRegisterMetaType<CObjectCollection *>();
        qRegisterMetaType<CTreeModel *>();
        qRegisterMetaType<CEventsQueueModel *>();
        qRegisterMetaType<CEventsModel *>();
        qRegisterMetaType<CActivityModel *>();
        qRegisterMetaType<CIntercomEventsModel *>();
        qRegisterMetaType<CPersonsModel *>();
        qRegisterMetaType<CPersonsTreeModel *>();
        qRegisterMetaType<CIntercomNumbersPlansModel *>();
        qRegisterMetaType<CSkudChannelsModel *>();
        qRegisterMetaType<CSkudDeviceModel *>();
        qRegisterMetaType<CParkingDeviceModel *>();
        qRegisterMetaType<CVideoServerDeviceModel *>();
        qRegisterMetaType<CScheduleModel *>();
        qRegisterMetaType<CTimeZonesModel *>();
        qRegisterMetaType<CDutyTimeZonesModel *>();
        qRegisterMetaType<CWorkTimeModel *>();
        qRegisterMetaType<CAbstractDataProvider *>();
        qRegisterMetaType<QWidget *>();
        // The explicit name lets the type be looked up at run time by the string TParams.
        qRegisterMetaType<TParams>("TParams");
        return true;
    }();
    Q_UNUSED(registered);
}

// Keeps the dialog's position, takes the size, and centres it on the
// available area of its screen.
void placeDialog(QDialog *dialog, const QSize &size)
{
    QRect geometry(dialog->geometry().topLeft(), size);
    // With no screen the dialog keeps its old top left corner and just takes the new size.
    if (QScreen *screen = dialog->screen())
        geometry.moveTo(centredPosition(screen->availableGeometry(), geometry.size()));
    dialog->setGeometry(geometry);
}

} // namespace

CObjectProvider::CObjectProvider(QObject *parent)
    : QObject(parent)
{
    // The types have to be known before a page can call a method that takes or returns them.
    registerPageTypes();
    // The reader's readiness and every finished card operation come from the
    // hub through the card operations, which end with the provider.
    cardOperations = new CCardOperations(ProviderHub::hub(), this);
    // Signals are connected straight to signals, so pages can listen to the provider without
    // knowing the card operations behind it.
    connect(cardOperations, &CCardOperations::cardReaderReadyChanged, this, &CObjectProvider::cardReaderReadyChanged);
    connect(cardOperations, &CCardOperations::readCardBegin, this, &CObjectProvider::readCardBegin);
    connect(cardOperations, &CCardOperations::readCardFinish, this, &CObjectProvider::readCardFinish);
}

CObjectProvider::~CObjectProvider()
{
    pendingGroups.clear();
}

void CObjectProvider::onCardReaderStateChanged()
{
    cardOperations->onCardReaderStateChanged();
}

void CObjectProvider::onReadCardCompleted(const QVariantMap &map)
{
    cardOperations->onReadCardCompleted(map);
}

// Card numbers, the card reader and QR codes

QVariantMap CObjectProvider::rfid(const QString &value) const
{
    return CardNumbers::rfid(value);
}

QString CObjectProvider::rfidDecimal(const QString &value) const
{
    return CardNumbers::rfidDecimal(value);
}

QString CObjectProvider::cardHexRevers(const QString &value) const
{
    return CardNumbers::cardHexRevers(value);
}

QString CObjectProvider::cardRevers(const QString &value) const
{
    return CardNumbers::cardRevers(value);
}

QString CObjectProvider::intToHex(const QString &value) const
{
    return CardNumbers::intToHex(value);
}

QString CObjectProvider::hexToInt(const QString &value) const
{
    return CardNumbers::hexToInt(value);
}

QString CObjectProvider::validate(const QString &value) const
{
    return CardNumbers::validate(value);
}

bool CObjectProvider::getCardRevers() const
{
    return CardNumbers::cardReversPreference();
}

// The method can be const because the preference is kept by CardNumbers, not in this object.
void CObjectProvider::setCardRevers(bool value) const
{
    CardNumbers::setCardReversPreference(value);
}

bool CObjectProvider::readCardReady() const
{
    return cardOperations->readCardReady();
}

void CObjectProvider::readCard()
{
    cardOperations->readCard();
}

void CObjectProvider::readEncriptedCard(const QVariantMap &params)
{
    cardOperations->readEncriptedCard(params);
}

void CObjectProvider::writeEncriptedCard(const QVariantMap &params)
{
    cardOperations->writeEncriptedCard(params);
}

void CObjectProvider::clearEncriptedCard(const QVariantMap &params)
{
    cardOperations->clearEncriptedCard(params);
}

void CObjectProvider::emitate()
{
    cardOperations->emitate();
}

QString CObjectProvider::qr(const QString &value) const
{
    return PageQr::qr(value);
}

QString CObjectProvider::qrHex(const QString &value, int format, const QString &from) const
{
    return PageQr::qrHex(value, format, from);
}

QString CObjectProvider::bleQrHex(const QString &context) const
{
    return PageQr::bleQrHex(context);
}

void CObjectProvider::saveQr(const QString &source, const QString &owner, const QDateTime &from,
    const QDateTime &to) const
{
    // The file chooser goes along as a function pointer, which leaves it to PageQr when to ask for
    // a path.
    PageQr::saveQr(source, owner, from, to, &FilePicker::saveFileName);
}

// Pending levels

void CObjectProvider::createGroups()
{
    // Levels left over from a set that no factory took would otherwise come before the new ones
    // and shift their numbers.
    pendingGroups.clear();
}

void CObjectProvider::appendGroup(const QString &name, const QString &type, bool hierarhy, int parentFilter)
{
    // The level number is the count of levels already pending: the first call gets 0, the second
    // 1. The order of the calls therefore decides the nesting.
    SGroup level = group(pendingGroups.size(), name, type, hierarhy);
    level.parentFilter = parentFilter;
    pendingGroups.append(level);
}

QList<SGroup> CObjectProvider::takeGroups()
{
    QList<SGroup> levels;
    // The swap hands the levels over and leaves the pending list empty, so one set serves one
    // model. A second taking factory called without new levels gets an empty list.
    levels.swap(pendingGroups);
    return levels;
}

// Levels for models shown on pages. InfoAgents are grouped by type first; a section not named here
// is a flat list by id. Persons and Controllers are flat here too, unlike in selectionGroups.
QList<SGroup> CObjectProvider::createModelGroups(const QString &section)
{
    if (section == QLatin1String("Districts"))
        return { group(0, QStringLiteral("id"), section, true) };
    if (section == QLatin1String("InfoAgents"))
        return { group(0, QStringLiteral("type"), QStringLiteral("InfoAgentTypes")), group(1, QStringLiteral("id"), section) };
    return { group(0, QStringLiteral("id"), section) };
}

// Levels for the selection dialog, where persons are found under their district and controllers
// under their connector. The district level is hierarchical, because districts can contain
// districts. InfoAgents are flat here, unlike in createModelGroups.
QList<SGroup> CObjectProvider::selectionGroups(const QString &section)
{
    if (section == QLatin1String("Districts"))
        return { group(0, QStringLiteral("id"), section, true) };
    if (section == QLatin1String("Persons"))
        return { group(0, QStringLiteral("district"), QStringLiteral("Districts"), true),
            group(1, QStringLiteral("id"), section) };
    if (section == QLatin1String("Controllers"))
        return { group(0, QStringLiteral("connector"), QStringLiteral("Connectors")),
            group(1, QStringLiteral("id"), section) };
    return { group(0, QStringLiteral("id"), section) };
}

// Starting filter of a section model. Three sections have one, the rest get an empty map; of these
// keys just ":archive" carries a real value, false.
QVariantMap CObjectProvider::sectionFilter(const QString &section)
{
    // An invalid value: the key travels in the select without a value.
    if (section == QLatin1String("SkudPasses"))
        return { { QStringLiteral(":id"), QVariant() }, { QStringLiteral(":passing"), QVariant() },
            { QStringLiteral(":active"), QVariant() }, { QStringLiteral(":archive"), false } };
    if (section == QLatin1String("ParkingCars"))
        return { { QStringLiteral(":person"), QVariant() } };
    if (section == QLatin1String("Areas"))
        return { { QStringLiteral(":owner_enable"), QVariant() } };
    return QVariantMap();
}

// Factories

CObjectTreeModel *CObjectProvider::sectionModel(const QString &section, int server, bool hideServerOnce)
{
    const QVariantMap filter = sectionFilter(section);
    // The server travels in one of two ways. With a shared list it is passed as an argument and
    // the filter stays as it is; without one the argument is 0 and the server goes into the filter
    // as ":server".
    if (CObjectList *shared = ProviderHub::sharedList(section))
        return new CObjectTreeModel(
            this, shared, server, section, filter, createModelGroups(section), hideServerOnce, false, false);
    auto *model = new CObjectTreeModel(this, nullptr, 0, section, withServer(filter, server),
        createModelGroups(section), hideServerOnce, false, false);
    // Only the model built without a shared list is relayed to the hub here.
    ProviderHub::relay(model);
    return model;
}

CObjectTreeModel *CObjectProvider::sectionModelCached(const QString &section, int server, const QVariantMap &filter)
{
    // The shared branch passes an empty level list and leaves the pending levels where they are;
    // the branch below takes them.
    if (CObjectList *shared = ProviderHub::sharedList(section))
        return new CObjectTreeModel(this, shared, server, section, filter, QList<SGroup>(), true, true, false);
    auto *model = new CObjectTreeModel(
        parent(), nullptr, 0, section, withServer(filter, server), takeGroups(), true, true, false);
    ProviderHub::relay(model);
    return model;
}

// The server is not a parameter here: a page that wants one puts ":server" into the params itself,
// and they are passed on unchanged.
CObjectTreeModel *CObjectProvider::treeModel(const QString &section, const QVariantMap &params, bool hideServerOnce)
{
    auto *model = new CObjectTreeModel(
        this, nullptr, 0, section, params, createModelGroups(section), hideServerOnce, false, false);
    ProviderHub::relay(model);
    return model;
}

CObjectTreeModel *CObjectProvider::treeModelServerOnce(const QString &section, int server, const QVariantMap &filter)
{
    // The filter's own ":server" wins over the argument.
    QVariantMap params { { QStringLiteral(":server"), server } };
    // Inserting replaces an existing key, so an argument of 3 with a filter that says 5 selects
    // server 5.
    for (auto entry = filter.cbegin(); entry != filter.cend(); ++entry)
        params.insert(entry.key(), entry.value());
    // Differs from treeModelCached in the second of the three closing flags, false here and true
    // there, and in which server wins.
    auto *model = new CObjectTreeModel(parent(), nullptr, 0, section, params, takeGroups(), true, false, false);
    ProviderHub::relay(model);
    return model;
}

// Here the argument wins over the filter's own ":server": with 3 as the argument and 5 in the
// filter the model selects server 3, the opposite of treeModelServerOnce.
CObjectTreeModel *CObjectProvider::treeModelCached(const QString &section, int server, const QVariantMap &filter)
{
    auto *model = new CObjectTreeModel(
        parent(), nullptr, 0, section, withServer(filter, server), takeGroups(), true, true, false);
    ProviderHub::relay(model);
    return model;
}

// Gives the same model as treeModel called with this section and false for hiding the server.
CObjectTreeModel *CObjectProvider::intercomDeviceModel(const QVariantMap &params)
{
    const QString section = QStringLiteral("IntercomDevices");
    auto *model = new CObjectTreeModel(this, nullptr, 0, section, params, createModelGroups(section), false, false, false);
    ProviderHub::relay(model);
    return model;
}

CObjectList *CObjectProvider::createList(const QString &section, int server, const QVariantMap &params)
{
    // The server stays a separate argument and is not merged into the params, unlike in the tree
    // model factories that call withServer.
    auto *list = new CObjectList(this, section, params, server);
    ProviderHub::relay(list);
    return list;
}

CObjectItem *CObjectProvider::getItem(const QString &section, int id, int server)
{
    // An existing record is named by its id; the createItem overloads pass 0 in that place for a
    // new one.
    return new CObjectItem(this, section, id, server);
}

CObjectItem *CObjectProvider::createItem(const QString &section, int server, CObjectModel *model)
{
    CObjectList *list = model ? model->object() : nullptr;
    // With no server given, the first server of the model's list steps in. If the model has no
    // list, or the list has no servers, 0 goes on to the item.
    if (server == 0 && list && !list->servers().isEmpty())
        server = list->servers().first();
    auto *item = new CObjectItem(this, section, 0, server);
    // Tells the model about the record once it has been inserted. Qt drops the connection when
    // either object is destroyed.
    if (model)
        connect(item, &CObjectItem::inserted, model, &CObjectModel::insertedItem);
    return item;
}

CObjectItem *CObjectProvider::createItem(const QString &section, int server)
{
    // Without a model there is no list to take a server from, so server 0 gives null here, while
    // the overload with a model still creates an item. Callers have to check the result.
    return server == 0 ? nullptr : new CObjectItem(this, section, 0, server);
}

CReport *CObjectProvider::getReport(int id, int server)
{
    return new CReport(parent(), id, server);
}

CExecutor *CObjectProvider::createExecutor()
{
    return new CExecutor(this);
}

CObjectCollection *CObjectProvider::intercomAbonentsCollection(int server)
{
    return new CObjectCollection(this, QStringLiteral("IntercomAbonents"), server);
}

CTreeModel *CObjectProvider::advancedTreeModel(const QString &type)
{
    CDataCollection *collection = ProviderHub::collection(type);
    // A type the hub has no collection for gives null instead of an empty model.
    return collection ? new CTreeModel(collection, this) : nullptr;
}

CEventsQueueModel *CObjectProvider::eventsQueueModel(int server, const QVariantMap &filter)
{
    // The queue model gets the server twice, as an argument and as ":server" in its filter. The
    // three event and activity factories after it pass the filter unchanged.
    return new CEventsQueueModel(this, server, withServer(filter, server));
}

CEventsModel *CObjectProvider::eventsModel(int server, const QVariantMap &filter)
{
    return new CEventsModel(this, server, filter);
}

CActivityModel *CObjectProvider::activityModel(int server, const QVariantMap &filter)
{
    return new CActivityModel(this, server, filter);
}

CIntercomEventsModel *CObjectProvider::intercomEventsModel(int server, const QVariantMap &filter)
{
    return new CIntercomEventsModel(this, server, filter);
}

CPersonsModel *CObjectProvider::personsModel(const QVariantMap &params)
{
    // The first flag is true here, while the access, parking and video device models below pass
    // false in that place.
    return new CPersonsModel(this, params, true, false, false);
}

CPersonsTreeModel *CObjectProvider::personsTreeModel()
{
    auto *model = new CPersonsTreeModel(this);
    // The other factories return the model as constructed; this one also starts an update before
    // the page gets it.
    model->update();
    return model;
}

CIntercomNumbersPlansModel *CObjectProvider::intercomNumbersPlansModel(int server, int device)
{
    return new CIntercomNumbersPlansModel(server, device, this);
}

CSkudChannelsModel *CObjectProvider::skudChannelsModel(int server, bool viewEnableOnly)
{
    return new CSkudChannelsModel(this, server, viewEnableOnly);
}

CSkudDeviceModel *CObjectProvider::skudDeviceModel(const QVariantMap &params)
{
    return new CSkudDeviceModel(this, params, false, false, false);
}

CParkingDeviceModel *CObjectProvider::parkingDeviceModel(const QVariantMap &params)
{
    return new CParkingDeviceModel(this, params, false, false, false);
}

CVideoServerDeviceModel *CObjectProvider::videoServerDeviceModel(const QVariantMap &params)
{
    auto *model = new CVideoServerDeviceModel(this, params, false, false, false);
    // This device model is relayed to the hub; the access and parking ones above are not.
    ProviderHub::relay(model);
    return model;
}

CScheduleModel *CObjectProvider::createScheduleModel(int month, int year, int schedule, int server, int type)
{
    auto *model = new CScheduleModel(parent(), month, year, schedule, server, type);
    ProviderHub::relay(model);
    return model;
}

CTimeZonesModel *CObjectProvider::createTimeZonesModel(int schedule, int server, int type)
{
    auto *model = new CTimeZonesModel(parent(), schedule, server, type);
    ProviderHub::relay(model);
    return model;
}

CDutyTimeZonesModel *CObjectProvider::createDutyTimeZonesModel(int schedule, int server, int type, bool shifts)
{
    auto *model = new CDutyTimeZonesModel(parent(), schedule, server, type, shifts);
    ProviderHub::relay(model);
    return model;
}

CWorkTimeModel *CObjectProvider::workTimeModel()
{
    // One reading of the clock serves both month and year, so the pair cannot be torn apart at the
    // turn of the year.
    const QDate today = QDate::currentDate();
    CAbstractDataProvider *hub = ProviderHub::hub();
    // The page opens on the current month of the hub's first server, or on server 0 while there is
    // no hub.
    auto *model = new CWorkTimeModel(parent(), today.month(), today.year(), hub ? hub->firstServer() : 0);
    ProviderHub::relay(model);
    return model;
}

// Dialogs

void CObjectProvider::showPage(QDialog *dialog, const QString &page, const QVariantMap &properties)
{
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // As a child of the dialog the widget is destroyed together with it, so callers just delete
    // the dialog.
    auto *widget = new QQuickWidget(dialog);
    // The page's root item follows the size of the widget, and the layout makes the widget fill
    // the dialog.
    widget->setResizeMode(QQuickWidget::SizeRootObjectToView);
    QQmlContext *context = widget->rootContext();
    // The context properties have to be set before setSource, because loading the page evaluates
    // the bindings that use them.
    context->setContextProperty(QStringLiteral("dialog"), dialog);
    context->setContextProperty(QStringLiteral("provider"), this);
    // These are set after the two fixed names, so an entry called "dialog" or "provider" would
    // replace the one set above.
    for (auto entry = properties.cbegin(); entry != properties.cend(); ++entry)
        context->setContextProperty(entry.key(), entry.value());
    widget->setSource(QUrl(page));
    layout->addWidget(widget);
}

QVariantMap CObjectProvider::runSelectionDialog(
    const QString &page, const QVariantMap &properties, const QString &title, bool emptyResult)
{
    auto *dialog = new CSelectionDialog(nullptr);
    // The record list page starts from an empty map; the advanced page keeps
    // the dialog's {"id": 0}, which a close without a choice returns.
    if (emptyResult)
        dialog->setResult(QVariantMap());
    showPage(dialog, page, properties);
    dialog->setWindowTitle(title);
    dialog->placeOnScreen(dialogHeight);
    // Blocks until the dialog is closed, while events of the rest of the program continue to be
    // handled.
    dialog->exec();
    // The result is copied out before the dialog that holds it is deleted.
    const QVariantMap result = dialog->result();
    delete dialog;
    return result;
}

QVariantMap CObjectProvider::openSelectionDialog(CObjectTreeModel *model, int server)
{
    CObjectList *list = model ? model->object() : nullptr;
    // A model without a list gives the same empty map as a dialog closed without a choice, so the
    // caller handles both alike.
    if (!list)
        return QVariantMap();
    const QString section = list->section();
    // The dialog gets a second tree model over the caller's list, with the levels meant for
    // selection, so the page's own model keeps its grouping.
    auto *selection = new CObjectTreeModel(
        this, list, server, section, QVariantMap(), selectionGroups(section), true, false, false);
    selection->viewAsList(true);

    // The model is stored as a plain QObject pointer, a form that QML can read from a variant
    // without knowing the exact type.
    return runSelectionDialog(QStringLiteral("qrc:/Dialogs/SelectView.qml"),
        { { QStringLiteral("model"), QVariant::fromValue(static_cast<QObject *>(selection)) } }, tr("Select item"),
        true);
}

QVariantMap CObjectProvider::openAdvancedSelectionDialog(CTreeModel *model, const QString &title)
{
    // The type names the collection, apart from a trailing suffix: "PersonsNew" looks up
    // "Persons", and a type without the suffix is used as it is.
    QString section = model ? model->type() : QString();
    if (section.endsWith(collectionSuffix))
        section.chop(collectionSuffix.size());
    CDataCollection *collection = ProviderHub::collection(section);
    // An unknown collection returns an empty map without opening the dialog, while closing the
    // open dialog without a choice returns an id of 0.
    if (!collection)
        return QVariantMap();
    auto *tree = new CTreeModel(collection, this);
    const QVariantMap result = runSelectionDialog(QStringLiteral("qrc:/Dialogs/AdvancedSelectView.qml"),
        { { QStringLiteral("treeModel"), QVariant::fromValue(static_cast<QObject *>(tree)) } }, title, false);
    // The tree is released after the dialog and its page are gone, so no binding still refers to
    // it. The deletion itself waits for the event loop.
    tree->deleteLater();
    return result;
}

void CObjectProvider::openCameraDialog(CImageView *owner)
{
    // The dialog receives the image view as its owner argument; nothing is returned from here to
    // the page.
    auto *dialog = new FWebCamera(nullptr, owner);
    dialog->exec();
    delete dialog;
}

void CObjectProvider::openItemDialog(const QString &dialog, const QString &type, const QString &title, int id,
    int server, const QVariantMap &params, int dw, int dh)
{
    auto *window = new QDialog(nullptr);
    // The fixed page FreeView.qml receives the wanted page as "path" and the record's id as "uid".
    // No result comes back to the caller.
    showPage(window, QStringLiteral("qrc:/Dialogs/FreeView.qml"),
        { { QStringLiteral("path"), dialog }, { QStringLiteral("type"), type }, { QStringLiteral("server"), server },
            { QStringLiteral("uid"), id }, { QStringLiteral("params"), params } });
    window->setWindowTitle(title);
    // The size comes from the caller, unlike in the selection dialogs, which share one constant
    // height.
    placeDialog(window, QSize(dw, dh));
    window->exec();
    delete window;
}

// Text files

QString CObjectProvider::fileContent(const QString &path) const
{
    qCDebug(lcProvider).noquote() << "fileContent " + path;
    QFile file(path);
    // A missing file and one that cannot be opened both return a null string; the debug log is
    // what tells them apart.
    if (!file.exists()) {
        qCDebug(lcProvider).noquote() << "!file.exists()";
        return QString();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcProvider).noquote() << "!file.open(QIODevice::ReadOnly)";
        return QString();
    }
    return utf8UpToZero(file.readAll());
}

QString CObjectProvider::fileContentAsUtf8(const QString &path) const
{
    bool ok = false;
    const QString text = readTextFileAsUtf8(path, &ok, fallbackCodec);
    // The flag separates a failed read from a file that is really empty; the page receives an
    // empty text in both cases.
    if (!ok) {
        qCDebug(lcProvider).noquote() << "CObjectProvider: error read file '" + path + "' or unknown fallback-codec";
        return QString();
    }
    // The text ends before the first zero character: "ab", a zero and "cd" give "ab". Without a
    // zero it is returned whole.
    const int zero = text.indexOf(QChar(0));
    return zero < 0 ? text : text.left(zero);
}

bool CObjectProvider::isTextFile(const QString &path) const
{
    QFile file(path);
    // A file that cannot be opened counts as not being text. The whole content is read into memory
    // for the check, which matters for large files.
    return file.open(QIODevice::ReadOnly) && isPlainText(file.readAll());
}

QString CObjectProvider::readFile(const QString &title, const QString &filter) const
{
    const QString path = FilePicker::openFileName(title, QString(), filter);
    // A cancelled choice has an empty path and returns a null string without touching any file.
    return path.isEmpty() ? QString() : readFileAt(path);
}

QString CObjectProvider::readFileAt(const QString &path)
{
    return readUtf8File(path);
}

void CObjectProvider::saveToFile(const QString &fileName, const QString &mask, const QString &context) const
{
    const QString path = FilePicker::saveFileName(QStringLiteral("Save to file"), fileName, mask);
    // An empty path means that the choice was cancelled, and nothing is written.
    if (!path.isEmpty())
        saveToFileAt(path, context);
}

void CObjectProvider::saveToFileAt(const QString &path, const QString &context)
{
    // A file that cannot be written is skipped without notice.
    writeUtf8File(path, context);
}

void CObjectProvider::saveJson(const QString &source) const
{
    // The suggested name is built from the current time, and the user can still change it in the
    // file dialog.
    const QString suggested = suggestedJsonName(QDateTime::currentDateTime());
    const QString path = FilePicker::saveFileName(tr("Save JSON to file"), suggested, jsonFilter);
    qCDebug(lcProvider).noquote() << suggested + "; " + path;
    if (!path.isEmpty())
        saveToFileAt(path, source);
}

QString CObjectProvider::urlPath(const QString &url) const
{
    // The leading colons pick the free function; without them the name would resolve to this
    // method, which would call itself endlessly.
    return ::urlPath(url);
}

// Persons exchange

void CObjectProvider::exportJsonTo(CExecutor *executor, int server)
{
    // Without an executor or a server the call does nothing and reports nothing. The expression is
    // sent with an empty parameter map.
    if (executor && server != 0)
        executor->execute(QStringLiteral("exportJson(params)"), QVariantMap(), server);
}

void CObjectProvider::exportJson(CExecutor *executor, CPersonsTreeModel *model) const
{
    // Just the model is checked here, since it is dereferenced at once; exportJsonTo checks the
    // executor and the server.
    if (model)
        exportJsonTo(executor, model->server());
}

void CObjectProvider::importJson(CExecutor *executor, CPersonsTreeModel *model) const
{
    // Checked before the file dialog opens, so the user is not asked for a file that could not be
    // sent anywhere.
    if (!executor || !model || model->server() == 0)
        return;
    // The list can be empty on a system without a desktop folder, and first() must not be called
    // on an empty list.
    const QStringList desktops = QStandardPaths::standardLocations(QStandardPaths::DesktopLocation);
    const QString path = FilePicker::openFileName(
        tr("Import JSON from file"), desktops.isEmpty() ? QString() : desktops.first(), jsonFilter);
    if (!path.isEmpty())
        importJsonFile(executor, model->server(), path);
}

void CObjectProvider::importJsonFile(CExecutor *executor, int server, const QString &path)
{
    // Checked again because this method can be called directly, without the file dialog and the
    // checks made before it.
    if (!executor || server == 0)
        return;
    // An unreadable file is sent as empty content.
    executor->execute(QStringLiteral("importJson(params)"),
        QVariantMap { { QStringLiteral("content"), readUtf8File(path) } }, server);
}

// Page helpers

QString CObjectProvider::sectionIcon(const QString &section) const
{
    // The colons are needed here as well, as the free function has the same name as the method.
    return ::sectionIcon(section);
}

QString CObjectProvider::operationIcon(int operation) const
{
    return activityOperation(operation).icon;
}

QString CObjectProvider::operationText(int operation) const
{
    const SActivityOperation row = activityOperation(operation);
    // The row holds the untranslated text and its context. Translating at the time of the call
    // gives the language installed at that moment.
    return QCoreApplication::translate(row.context, row.text);
}

QColor CObjectProvider::operationColor(int operation) const
{
    return activityOperation(operation).color;
}

void CObjectProvider::copyToClipboard(const QString &value) const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(value);
    // Systems with a separate mouse selection, such as X11, get the text there too, so that a
    // middle click pastes the same value.
    if (clipboard->supportsSelection())
        clipboard->setText(value, QClipboard::Selection);
    QThread::msleep(1);
}

void CObjectProvider::changeWidgetWidth(QWidget *wnd, int appendWidth) const
{
    // The parent of the given widget is resized, not the widget itself; a null widget or one
    // without a parent changes nothing.
    QWidget *window = wnd ? wnd->parentWidget() : nullptr;
    if (!window)
        return;
    QRect geometry = window->geometry();
    // The value is a difference: 400 with 150 becomes 550, and a negative one makes the window
    // narrower. The height stays.
    geometry.setWidth(geometry.width() + appendWidth);
    // Centres on the primary screen, even if the window is on another one; placeDialog uses the
    // dialog's own screen instead.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        geometry.moveTo(centredPosition(screen->availableGeometry(), geometry.size()));
    window->setGeometry(geometry);
}

QJsonArray CObjectProvider::serversArray() const
{
    QJsonArray entries;
    const QList<CRpcServer *> table = ProviderHub::serverTable();
    // Every record of the table gets an entry, in table order, whether or not its server is in
    // use; server() below is the one that filters.
    for (CRpcServer *record : table)
        entries.append(serverEntry(*record));
    return entries;
}

int CObjectProvider::server() const
{
    const QList<CRpcServer *> table = ProviderHub::serverTable();
    for (CRpcServer *record : table) {
        // Both conditions must hold, and the first match in table order wins. If servers 4 and 7
        // both qualify and 4 comes first, the answer is 4.
        if (record->isUsing() && record->isActive())
            return record->id();
    }
    return 0;
}

QString CObjectProvider::string(const QVariantMap &map, const QString &field) const
{
    // A missing field gives an empty string, so it cannot be told from one stored empty.
    return map.value(field).toString();
}

qlonglong CObjectProvider::int64(const QVariantMap &map, const QString &field) const
{
    // A missing field or a text that is not a number, such as "12a", gives 0, the same as a stored
    // zero.
    return map.value(field).toLongLong();
}

QByteArray CObjectProvider::byteArrayFromJson(const QJsonArray &array, const QJsonArray &names) const
{
    // Calls the free function of the same name, not this method.
    return ::byteArrayFromJson(array, names);
}

bool CObjectProvider::isAvailable(int server, const QString &ruleName) const
{
    // Server 0 or an empty rule name is refused without asking the hub, so a page with no server
    // chosen shows the action as unavailable.
    return server != 0 && !ruleName.isEmpty() && ProviderHub::isAvailable(server, ruleName);
}

bool CObjectProvider::isAvailableAny(const QString &ruleName) const
{
    return !ruleName.isEmpty() && ProviderHub::isAvailableAny(ruleName);
}

TParams CObjectProvider::appendParams(TParams collection, const QVariantMap &params) const
{
    // The collection is a parameter passed by value, so a page has to use the returned one to see
    // the added entry.
    collection.append(params);
    return collection;
}

// The hub has no parent: handed to QML as it is, the script engine would own
// it and its garbage collector release it.
CAbstractDataProvider *CObjectProvider::dataProvider() const
{
    // The hub has no QObject parent: handed to a page it would otherwise
    // become the page's to collect, and the program's hub would go with it.
    CAbstractDataProvider *hub = ProviderHub::hub();
    // Without a hub there is no object to mark, and the page receives null.
    if (hub)
        QQmlEngine::setObjectOwnership(hub, QQmlEngine::CppOwnership);
    return hub;
}

CTwainProvider *CObjectProvider::twainProvider() const
{
    return ProviderHub::twainProvider();
}

CFingerPrintProvider *CObjectProvider::fingerPrintProvider() const
{
    return ProviderHub::fingerPrintProvider();
}

void CObjectProvider::updateProvider() const
{
    // The method holds no state of its own; the update is carried out by the hub.
    ProviderHub::update();
}
