#pragma once
#include "cactivitymodel.h"
#include "cconverter.h"
#include "cdatacollection.h"
#include "cdutytimezonesmodel.h"
#include "ceventsmodel.h"
#include "ceventsqueuemodel.h"
#include "cexecutor.h"
#include "cintercomeventsmodel.h"
#include "cintercomnumbersplansmodel.h"
#include "cobjectcollection.h"
#include "cobjectitem.h"
#include "cobjectlist.h"
#include "cobjecttreemodel.h"
#include "cparkingdevicemodel.h"
#include "cpersonsmodel.h"
#include "cpersonstreemodel.h"
#include "creport.h"
#include "cschedulemodel.h"
#include "cskudchannelsmodel.h"
#include "cskuddevicemodel.h"
#include "ctimezonesmodel.h"
#include "ctreemodel.h"
#include "cvideoserverdevicemodel.h"
#include "cworktimemodel.h"
#include "sgroup.h"

#include <QColor>
#include <QDateTime>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

class CAbstractDataProvider;
class CCardOperations;
class CFingerPrintProvider;
class CImageView;
class CTwainProvider;
class QDialog;
class QWidget;

// The service object of every page (its context property "provider"): the
// page's native models, record objects and dialogs, and the small services
// QML cannot do by itself: local text files, the persons exchange, section
// icons, the activity operation table, the server list and parameter maps.
// GUI thread only.
class CObjectProvider : public QObject
{
    Q_OBJECT
public:
    explicit CObjectProvider(QObject *parent = nullptr);
    ~CObjectProvider() override;

    // Tree levels collected for the next factory that consumes them.
    Q_INVOKABLE void createGroups();
    Q_INVOKABLE void appendGroup(const QString &name, const QString &type, bool hierarhy, int parentFilter = 0);
    QList<SGroup> groups() const { return pendingGroups; }
    // The default levels of a section.
    static QList<SGroup> createModelGroups(const QString &section);
    // The select filter that `sectionModel` gives a section of its own.
    static QVariantMap sectionFilter(const QString &section);
    // The levels of the selection dialog for the section of its model's list.
    static QList<SGroup> selectionGroups(const QString &section);

    // Factories.
    Q_INVOKABLE CObjectTreeModel *sectionModel(const QString &section, int server = 0, bool hideServerOnce = false);
    Q_INVOKABLE CObjectTreeModel *sectionModelCached(
        const QString &section, int server, const QVariantMap &filter = QVariantMap());
    Q_INVOKABLE CObjectTreeModel *treeModel(
        const QString &section, const QVariantMap &params = QVariantMap(), bool hideServerOnce = false);
    Q_INVOKABLE CObjectTreeModel *treeModelServerOnce(
        const QString &section, int server, const QVariantMap &filter = QVariantMap());
    Q_INVOKABLE CObjectTreeModel *treeModelCached(
        const QString &section, int server, const QVariantMap &filter = QVariantMap());
    Q_INVOKABLE CObjectTreeModel *intercomDeviceModel(const QVariantMap &params = QVariantMap());
    Q_INVOKABLE CObjectList *createList(const QString &section, int server, const QVariantMap &params = QVariantMap());
    Q_INVOKABLE CObjectItem *getItem(const QString &section, int id, int server);
    Q_INVOKABLE CObjectItem *createItem(const QString &section, int server, CObjectModel *model);
    Q_INVOKABLE CObjectItem *createItem(const QString &section, int server);
    Q_INVOKABLE CReport *getReport(int id, int server);
    Q_INVOKABLE CExecutor *createExecutor();
    Q_INVOKABLE CObjectCollection *intercomAbonentsCollection(int server);
    Q_INVOKABLE CTreeModel *advancedTreeModel(const QString &type);
    Q_INVOKABLE CEventsQueueModel *eventsQueueModel(int server, const QVariantMap &filter);
    Q_INVOKABLE CEventsModel *eventsModel(int server, const QVariantMap &filter = QVariantMap());
    Q_INVOKABLE CActivityModel *activityModel(int server, const QVariantMap &filter = QVariantMap());
    Q_INVOKABLE CIntercomEventsModel *intercomEventsModel(int server, const QVariantMap &filter = QVariantMap());
    Q_INVOKABLE CPersonsModel *personsModel(const QVariantMap &params = QVariantMap());
    Q_INVOKABLE CPersonsTreeModel *personsTreeModel();
    Q_INVOKABLE CIntercomNumbersPlansModel *intercomNumbersPlansModel(int server, int device);
    Q_INVOKABLE CSkudChannelsModel *skudChannelsModel(int server = 0, bool viewEnableOnly = false);
    Q_INVOKABLE CSkudDeviceModel *skudDeviceModel(const QVariantMap &params = QVariantMap());
    Q_INVOKABLE CParkingDeviceModel *parkingDeviceModel(const QVariantMap &params = QVariantMap());
    Q_INVOKABLE CVideoServerDeviceModel *videoServerDeviceModel(const QVariantMap &params = QVariantMap());
    Q_INVOKABLE CScheduleModel *createScheduleModel(
        int month = 0, int year = 0, int schedule = 0, int server = 0, int type = 0);
    Q_INVOKABLE CTimeZonesModel *createTimeZonesModel(int schedule = 0, int server = 0, int type = 0);
    Q_INVOKABLE CDutyTimeZonesModel *createDutyTimeZonesModel(
        int schedule = 0, int server = 0, int type = 0, bool shifts = true);
    // The timesheet of the current month on the first server.
    Q_INVOKABLE CWorkTimeModel *workTimeModel();

    // Modal dialogs without a parent, deleted when they close.
    Q_INVOKABLE QVariantMap openSelectionDialog(CObjectTreeModel *model = nullptr, int server = 0);
    Q_INVOKABLE QVariantMap openAdvancedSelectionDialog(CTreeModel *model, const QString &title);
    Q_INVOKABLE void openItemDialog(const QString &dialog, const QString &type, const QString &title, int id,
        int server, const QVariantMap &params = QVariantMap(), int dw = 640, int dh = 540);
    // The web-camera dialog for the photo item `owner`, which receives the
    // captured picture; returns when it is closed.
    Q_INVOKABLE void openCameraDialog(CImageView *owner);

    // Text files.
    Q_INVOKABLE QString fileContent(const QString &path) const;
    Q_INVOKABLE QString fileContentAsUtf8(const QString &path) const;
    // Whether the file reads as text in one of the encodings that
    // `fileContentAsUtf8` takes; false also when it cannot be read.
    Q_INVOKABLE bool isTextFile(const QString &path) const;
    Q_INVOKABLE QString readFile(const QString &title, const QString &filter) const;
    Q_INVOKABLE void saveToFile(const QString &fileName, const QString &mask, const QString &context) const;
    Q_INVOKABLE void saveJson(const QString &source) const;
    Q_INVOKABLE QString urlPath(const QString &url) const;

    // What the file operations do once the operator has picked the file.
    static QString readFileAt(const QString &path);
    static void saveToFileAt(const QString &path, const QString &context);
    static void exportJsonTo(CExecutor *executor, int server);
    // The persons exchange through the server of the persons tree.
    Q_INVOKABLE void exportJson(CExecutor *executor, CPersonsTreeModel *model) const;
    Q_INVOKABLE void importJson(CExecutor *executor, CPersonsTreeModel *model) const;
    static void importJsonFile(CExecutor *executor, int server, const QString &path);

    // Page helpers.
    Q_INVOKABLE QString sectionIcon(const QString &section) const;
    Q_INVOKABLE QString operationIcon(int operation) const;
    Q_INVOKABLE QString operationText(int operation) const;
    Q_INVOKABLE QColor operationColor(int operation) const;
    Q_INVOKABLE void copyToClipboard(const QString &value) const;
    Q_INVOKABLE void changeWidgetWidth(QWidget *wnd, int appendWidth) const;
    Q_INVOKABLE QJsonArray serversArray() const;
    Q_INVOKABLE int server() const;
    Q_INVOKABLE QString string(const QVariantMap &map, const QString &field) const;
    Q_INVOKABLE qlonglong int64(const QVariantMap &map, const QString &field) const;
    Q_INVOKABLE QByteArray byteArrayFromJson(const QJsonArray &array, const QJsonArray &names = QJsonArray()) const;
    Q_INVOKABLE bool isAvailable(int server, const QString &ruleName) const;
    Q_INVOKABLE bool isAvailableAny(const QString &ruleName) const;
    Q_INVOKABLE QVariantMap createParams() const { return QVariantMap(); }
    Q_INVOKABLE TParams createParamsCollection() const { return TParams(); }
    Q_INVOKABLE TParams appendParams(TParams collection, const QVariantMap &params) const;
    // The hub and its companions belong to the hub; QML must not release them.
    Q_INVOKABLE CAbstractDataProvider *dataProvider() const;
    Q_INVOKABLE CTwainProvider *twainProvider() const;
    Q_INVOKABLE CFingerPrintProvider *fingerPrintProvider() const;
    Q_INVOKABLE void updateProvider() const;

    // Card numbers: conversions between the typed, read and shown forms.
    Q_INVOKABLE QVariantMap rfid(const QString &value) const;
    Q_INVOKABLE QString rfidDecimal(const QString &value) const;
    Q_INVOKABLE QString cardHexRevers(const QString &value) const;
    Q_INVOKABLE QString cardRevers(const QString &value) const;
    Q_INVOKABLE QString intToHex(const QString &value) const;
    Q_INVOKABLE QString hexToInt(const QString &value) const;
    Q_INVOKABLE QString validate(const QString &value) const;
    // The operator's card order preference "card_revers" of "settings.ini".
    Q_INVOKABLE bool getCardRevers() const;
    Q_INVOKABLE void setCardRevers(bool value) const;

    // The card reader: a plain read of the card number, the read, write and
    // wipe of the encrypted payload (params: the server's card-encoding
    // settings), and a sample result as if a card had been read.
    Q_INVOKABLE bool readCardReady() const;
    Q_INVOKABLE void readCard();
    Q_INVOKABLE void readEncriptedCard(const QVariantMap &params);
    Q_INVOKABLE void writeEncriptedCard(const QVariantMap &params);
    Q_INVOKABLE void clearEncriptedCard(const QVariantMap &params);
    Q_INVOKABLE void emitate();

    // QR pictures as the hex text of a JPEG file, and the printable pass.
    Q_INVOKABLE QString qr(const QString &value) const;
    Q_INVOKABLE QString qrHex(const QString &value, int format, const QString &from = QString()) const;
    Q_INVOKABLE QString bleQrHex(const QString &context) const;
    Q_INVOKABLE void saveQr(const QString &source, const QString &owner, const QDateTime &from,
        const QDateTime &to) const;

    // The fingerprint reader interface of the hub is never loaded: these
    // give its answers for a missing interface, whatever the device.
    Q_INVOKABLE QVariantMap fp_getReaders() const { return QVariantMap(); }
    Q_INVOKABLE bool fp_initReader(int) const { return false; }
    Q_INVOKABLE bool fp_closeReader(int) const { return false; }
    Q_INVOKABLE bool fp_isConfirmatable(int) const { return false; }
    Q_INVOKABLE bool fp_isError(int) const { return true; }
    Q_INVOKABLE bool fp_isSuccess(int) const { return false; }
    Q_INVOKABLE QString fp_getImage(int) const { return QString(); }
    Q_INVOKABLE QString fp_getMessage(int) const { return QString(); }
    Q_INVOKABLE QString fp_getTemplate(int) const { return QString(); }
    Q_INVOKABLE QString fp_getTemplatePack(int, const QString &, const QString &) const { return QString(); }

signals:
    void cardReaderReadyChanged();
    // A card job was accepted by the hub; once per accepted job.
    void readCardBegin();
    void readCardFinish(const QVariantMap &params);

public slots:
    void onCardReaderStateChanged();
    void onReadCardCompleted(const QVariantMap &map);

private:
    // The levels for a consuming factory; empties the pending ones.
    QList<SGroup> takeGroups();
    // Lays one QML page into the dialog with those context properties.
    void showPage(QDialog *dialog, const QString &page, const QVariantMap &properties);
    // A selection dialog 540 pixels high with that page, run modally and
    // deleted; the result the page left in it.
    QVariantMap runSelectionDialog(
        const QString &page, const QVariantMap &properties, const QString &title, bool emptyResult);

    QList<SGroup> pendingGroups;
    // Follows the hub's card reader and starts the card jobs.
    CCardOperations *cardOperations = nullptr;
};
