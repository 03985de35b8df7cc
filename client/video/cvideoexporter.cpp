/*
 * Checks an export request, then sets up a worker and a thread for it and relays what the worker
 * reports. The worker gets all its settings before it moves to the thread, and from then on the
 * two sides talk through queued signals. The worker pointer doubles as the running flag:
 * exportVideo sets it and onFinished clears it. Neither the thread nor the worker has a parent;
 * both delete themselves once the thread has finished.
 */
#include "cvideoexporter.h"
#include "cabstractdataprovider.h"
#include "crpcserver.h"
#include "cvideoexporterprivate.h"
#include "srpcendpoint.h"
#include "videolog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QThread>

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
// Parses as a valid moment, so a missing end is refused by the order check in exportVideo and not
// by the validity check.
const QString noDate = QStringLiteral("0001-01-01 00:00:00");

QString askFile()
{
    return QFileDialog::getSaveFileName(
        nullptr, QCoreApplication::translate("CVideoExporter", "Export video"), QString(), QStringLiteral("*.mp4"));
}

// One asker for the whole process, shared by all exporters.
CVideoExporter::FileAsker fileAsker = askFile;

QString text(const QJsonObject &params, const char *key, const QString &fallback)
{
    const QJsonValue value = params.value(QLatin1String(key));
    return value.isString() ? value.toString() : fallback;
}

// A number that is not whole, such as 2.5, reads as 0, and so does a number given as a string.
int integer(const QJsonObject &params, const char *key)
{
    const QJsonValue value = params.value(QLatin1String(key));
    return value.isDouble() ? value.toInt() : 0;
}

} // namespace

CVideoExporter::CVideoExporter(QObject *parent)
    : QObject(parent)
{
}

// Asks the thread to end but does not wait. The worker then closes its file in its own thread,
// after this object is gone.
CVideoExporter::~CVideoExporter()
{
    if (thread)
        thread->quit();
}

void CVideoExporter::setFileAsker(FileAsker asker)
{
    fileAsker = asker ? asker : askFile;
}

void CVideoExporter::setServer(int value)
{
    if (serverId == value)
        return;
    serverId = value;
    emit serverChanged();
}

void CVideoExporter::exportVideo(const QJsonObject &params)
{
    if (serverId == 0)
        return;
    QString path = text(params, "path", QString());
    const int channel = integer(params, "channel");
    const QDateTime start = QDateTime::fromString(text(params, "start", noDate), dateFormat);
    const QDateTime end = QDateTime::fromString(text(params, "end", noDate), dateFormat);
    const int quality = integer(params, "quality");
    const QJsonValue audio = params.value(QLatin1String("exportAudio"));
    const QJsonValue convert = params.value(QLatin1String("convertToH264"));
    if (channel == 0)
        return;
    if (worker) {
        qCDebug(lcVideo) << "CVideoExporter: an export is in progress";
        return;
    }
    // An interval that is not valid or not longer than nothing gives no file
    // and no progress: it does not start.
    if (!start.isValid() || !end.isValid()) {
        qCDebug(lcVideo) << "CVideoExporter: the interval is not valid";
        tell(tr("The start and the end of the export must be dates and times."));
        return;
    }
    if (end <= start) {
        qCDebug(lcVideo) << "CVideoExporter: the end is not after the start";
        tell(end == start ? tr("The export interval is empty: its end must be after its start.")
                          : tr("The end of the export interval is before its start."));
        return;
    }
    if (path.isEmpty()) {
        path = fileAsker();
        // A cancelled dialog ends the request without any signal.
        if (path.isEmpty())
            return;
    }
    // The export thread gets a copy of the server's settings; it never reads the hub's table.
    CRpcServer *record = g_DATAPROVIDER ? g_DATAPROVIDER->server(serverId) : nullptr;
    const SRpcEndpoint endpoint = record ? SRpcEndpoint::of(*record) : SRpcEndpoint();

    thread = new QThread;
    worker = new CVideoExporterPrivate(serverId, endpoint);
    worker->setExportPath(path);
    worker->setChannel(channel);
    worker->setQuality(quality);
    // The start has to be set before the end, because setEnd works out the length of the interval
    // from it.
    worker->setStart(start);
    worker->setEnd(end);
    worker->setExportAudio(audio.isBool() ? audio.toBool() : true);
    worker->setConvertToH264(convert.isBool() ? convert.toBool() : true);

    connect(thread, &QThread::started, worker, &CVideoExporterPrivate::onStarted);
    // The worker lives in the thread that emits this, so its deletion is requested and carried out
    // there, before the thread is over.
    connect(thread, &QThread::finished, worker, &CVideoExporterPrivate::onFinished);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(worker, &CVideoExporterPrivate::progress, this, &CVideoExporter::progress, Qt::QueuedConnection);
    connect(worker, &CVideoExporterPrivate::failed, this, &CVideoExporter::onFailed, Qt::QueuedConnection);
    connect(worker, &CVideoExporterPrivate::finished, this, &CVideoExporter::onFinished, Qt::QueuedConnection);
    worker->moveToThread(thread);
    thread->start(QThread::currentThread()->priority());
    emit started();
}

void CVideoExporter::onFinished()
{
    // A late notice of an earlier worker changes nothing.
    if (!worker || (sender() && sender() != worker))
        return;
    // The pointers are only let go here; the connections made in exportVideo do the deleting. They
    // are cleared before the signal, so that a slot of finished can start the next export at once.
    thread->quit();
    thread = nullptr;
    worker = nullptr;
    emit finished();
}

// Reports the failure but leaves the run open: the worker sends finished after it, and that one
// clears the state.
void CVideoExporter::onFailed(const QString &message)
{
    if (!worker || (sender() && sender() != worker))
        return;
    tell(message);
}

void CVideoExporter::tell(const QString &message)
{
    if (g_DATAPROVIDER)
        g_DATAPROVIDER->showMessage(CMessageWidget::Error, serverId, message);
    emit failed(message);
}
