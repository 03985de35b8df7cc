#pragma once
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QVariantList>

class CHelperLink;

// Scans a visitor's document through the scanner helper program, or takes a
// JPEG file the operator picks. The hub makes one (no parent) and shows its
// errors; the passes page reaches it as `scaner`.
class CTwainProvider : public QObject
{
    Q_OBJECT
public:
    static const char program[];
    static const char serverName[];

    enum State { Idle = 0, SendFailed = 1, Connecting = 2, Ready = 3, Busy = 4 };
    enum Command : quint8 { ListSources = 2, Acquire = 3 };

    CTwainProvider();
    ~CTwainProvider() override;

    int state() const { return currentState; }

    // In state 0 starts the program (when it exists) and answers true.
    Q_INVOKABLE bool begin();
    // In state 3 asks for an image and answers true.
    Q_INVOKABLE bool scan(int source = 0, bool color = true, int resolution = 300, bool showUi = false);
    Q_INVOKABLE QVariantList sourses() const { return sources; }
    Q_INVOKABLE QString image() const { return QString::fromLatin1(imageBytes.toHex()); }
    Q_INVOKABLE void cancel();
    Q_INVOKABLE bool beginFromFile();
    Q_INVOKABLE void beginDebug() { beginFromFile(); }

signals:
    void connected();
    void complited();
    void error(const QString &text);

private slots:
    void onProccessStarted_wait();
    void onProccessStarted();
    void onConnected();
    void onReadyRead();
    void onDisconnected();
    void onProccessFailed();

private:
    void sendCommand(Command command, const QVariantMap &params);

    int currentState = Idle;
    QPointer<CHelperLink> link;
    quint8 lastCommand = 0;
    QVariantList sources;
    QByteArray imageBytes;
};
