#pragma once
#include "cconverter.h"

#include <QColor>
#include <QJsonArray>
#include <QObject>
#include <QString>
#include <QVariantMap>

class CExecutor;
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

    // Text files.
    Q_INVOKABLE QString fileContent(const QString &path) const;
    Q_INVOKABLE QString fileContentAsUtf8(const QString &path) const;
    Q_INVOKABLE QString readFile(const QString &title, const QString &filter) const;
    Q_INVOKABLE void saveToFile(const QString &fileName, const QString &mask, const QString &context) const;
    Q_INVOKABLE void saveJson(const QString &source) const;
    Q_INVOKABLE QString urlPath(const QString &url) const;

    // What the file operations do once the operator has picked the file.
    static QString readFileAt(const QString &path);
    static void saveToFileAt(const QString &path, const QString &context);
    static void exportJsonTo(CExecutor *executor, int server);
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
    Q_INVOKABLE QObject *dataProvider() const;
    Q_INVOKABLE QObject *twainProvider() const;
    Q_INVOKABLE QObject *fingerPrintProvider() const;
    Q_INVOKABLE void updateProvider() const;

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
};
