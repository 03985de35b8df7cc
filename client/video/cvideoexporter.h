#pragma once
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

class CVideoExporterPrivate;
class QThread;

// The QML type "VideoExporter": saves an interval of a channel's archive as
// an MP4 file. Each export runs in an export thread of its own; the type
// relays the worker's progress and end. One export at a time: a second
// `exportVideo` while one runs is refused and the first goes on.
class CVideoExporter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int server READ server WRITE setServer NOTIFY serverChanged)
public:
    explicit CVideoExporter(QObject *parent = nullptr);
    ~CVideoExporter() override;

    int server() const { return serverId; }
    void setServer(int value);
    bool isRunning() const { return worker != nullptr; }

    // Keys "path", "channel", "start", "end" ("yyyy-MM-dd hh:mm:ss", local
    // time), "quality", "exportAudio", "convertToH264"; a value of another
    // JSON type reads as the key's default. An empty path asks for the file.
    Q_INVOKABLE void exportVideo(const QJsonObject &params);

    // The save dialog; tests put their own answer here.
    using FileAsker = QString (*)();
    static void setFileAsker(FileAsker asker);

signals:
    void serverChanged();
    void progress(int value);
    void started();
    // The export did not complete, or did not start: why, as the operator
    // is also told through the hub's messages.
    void failed(const QString &message);
    void finished();

public slots:
    void onFinished();
    void onFailed(const QString &message);

private:
    void tell(const QString &message);

    QThread *thread = nullptr;
    CVideoExporterPrivate *worker = nullptr;
    int serverId = 0;
};
