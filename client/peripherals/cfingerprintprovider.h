#pragma once
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <cstdint>

class CHelperLink;

// Enrols a fingerprint through the fingerprint helper program: starts it,
// asks for templates, relays its prompts and keeps the templates it made, one
// per reader vendor. The hub makes one as its child.
class CFingerPrintProvider : public QObject
{
    Q_OBJECT
public:
    static const char program[];
    static const char serverName[];

    explicit CFingerPrintProvider(QObject *parent = nullptr);
    ~CFingerPrintProvider() override;

    // Starts an enrolment from a fresh program run; `vendor` is the request.
    Q_INVOKABLE void createTemplates(const QString &vendor);
    // The templates of the last successful enrolment: always "ZkTeco",
    // "Hikvision", "Anviz" and "Dahua" (invalid where the program sent none).
    Q_INVOKABLE QVariantMap templates() const { return templatesMap; }
    Q_INVOKABLE bool isReady() const { return true; }

signals:
    void needPressFinger();
    void needRiseFinger();
    void createFingerError();
    void createFingerSuccess();
    // The program is missing, failed, or has no server to connect to.
    void moduleFingerError();
    void connected();
    // type: 0 notification, 1 warning, 2 error.
    void notify(uint8_t type, const QString &text);
    void complited();

private slots:
    void onProccessStarted();
    void onServerStarted();
    void onConnected();
    void onDisconnected();
    void onReadyRead();
    void onProccessFailed();

private:
    void closeLink();

    QPointer<CHelperLink> link;
    QString request;
    QVariantMap templatesMap;
};
