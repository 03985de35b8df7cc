#include "cobjectprovider.h"

#include "cexecutor.h"
#include "crpcserver.h"
#include "filepicker.h"
#include "pageutils.h"
#include "providerhub.h"
#include "providerlog.h"
#include "textfiles.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

namespace {

const char fallbackCodec[] = "Windows-1251";
const QString jsonFilter = QStringLiteral("JSON (*.json)");

} // namespace

CObjectProvider::CObjectProvider(QObject *parent)
    : QObject(parent)
{
}

CObjectProvider::~CObjectProvider() = default;

// Text files

QString CObjectProvider::fileContent(const QString &path) const
{
    qCDebug(lcProvider).noquote() << "fileContent " + path;
    QFile file(path);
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
    if (!ok) {
        qCDebug(lcProvider).noquote() << "CObjectProvider: error read file '" + path + "' or unknown fallback-codec";
        return QString();
    }
    const int zero = text.indexOf(QChar(0));
    return zero < 0 ? text : text.left(zero);
}

QString CObjectProvider::readFile(const QString &title, const QString &filter) const
{
    const QString path = FilePicker::openFileName(title, QString(), filter);
    return path.isEmpty() ? QString() : readFileAt(path);
}

QString CObjectProvider::readFileAt(const QString &path)
{
    return readUtf8File(path);
}

void CObjectProvider::saveToFile(const QString &fileName, const QString &mask, const QString &context) const
{
    const QString path = FilePicker::saveFileName(QStringLiteral("Save to file"), fileName, mask);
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
    const QString suggested = suggestedJsonName(QDateTime::currentDateTime());
    const QString path = FilePicker::saveFileName(tr("Save JSON to file"), suggested, jsonFilter);
    qCDebug(lcProvider).noquote() << suggested + "; " + path;
    if (!path.isEmpty())
        saveToFileAt(path, source);
}

QString CObjectProvider::urlPath(const QString &url) const
{
    return ::urlPath(url);
}

// Persons exchange

void CObjectProvider::exportJsonTo(CExecutor *executor, int server)
{
    if (executor && server != 0)
        executor->execute(QStringLiteral("exportJson(params)"), QVariantMap(), server);
}

void CObjectProvider::importJsonFile(CExecutor *executor, int server, const QString &path)
{
    if (!executor || server == 0)
        return;
    // An unreadable file is sent as empty content.
    executor->execute(QStringLiteral("importJson(params)"),
        QVariantMap { { QStringLiteral("content"), readUtf8File(path) } }, server);
}

// Page helpers

QString CObjectProvider::sectionIcon(const QString &section) const
{
    return ::sectionIcon(section);
}

QString CObjectProvider::operationIcon(int operation) const
{
    return activityOperation(operation).icon;
}

QString CObjectProvider::operationText(int operation) const
{
    return tr(activityOperation(operation).text);
}

QColor CObjectProvider::operationColor(int operation) const
{
    return activityOperation(operation).color;
}

void CObjectProvider::copyToClipboard(const QString &value) const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(value);
    if (clipboard->supportsSelection())
        clipboard->setText(value, QClipboard::Selection);
    QThread::msleep(1);
}

void CObjectProvider::changeWidgetWidth(QWidget *wnd, int appendWidth) const
{
    QWidget *window = wnd ? wnd->parentWidget() : nullptr;
    if (!window)
        return;
    QRect geometry = window->geometry();
    geometry.setWidth(geometry.width() + appendWidth);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        geometry = centredOn(geometry, screen->availableGeometry());
    window->setGeometry(geometry);
}

QJsonArray CObjectProvider::serversArray() const
{
    QJsonArray entries;
    const QList<CRpcServer *> table = ProviderHub::serverTable();
    for (CRpcServer *record : table)
        entries.append(serverEntry(*record));
    return entries;
}

int CObjectProvider::server() const
{
    const QList<CRpcServer *> table = ProviderHub::serverTable();
    for (CRpcServer *record : table) {
        if (record->isUsing() && record->isActive())
            return record->id();
    }
    return 0;
}

QString CObjectProvider::string(const QVariantMap &map, const QString &field) const
{
    return map.value(field).toString();
}

qlonglong CObjectProvider::int64(const QVariantMap &map, const QString &field) const
{
    return map.value(field).toLongLong();
}

QByteArray CObjectProvider::byteArrayFromJson(const QJsonArray &array, const QJsonArray &names) const
{
    return ::byteArrayFromJson(array, names);
}

bool CObjectProvider::isAvailable(int server, const QString &ruleName) const
{
    return server != 0 && !ruleName.isEmpty() && ProviderHub::isAvailable(server, ruleName);
}

bool CObjectProvider::isAvailableAny(const QString &ruleName) const
{
    return !ruleName.isEmpty() && ProviderHub::isAvailableAny(ruleName);
}

TParams CObjectProvider::appendParams(TParams collection, const QVariantMap &params) const
{
    collection.append(params);
    return collection;
}

QObject *CObjectProvider::dataProvider() const
{
    return ProviderHub::hub();
}

QObject *CObjectProvider::twainProvider() const
{
    return ProviderHub::companion("twainProvider");
}

QObject *CObjectProvider::fingerPrintProvider() const
{
    return ProviderHub::companion("fingerPrintProvider");
}

void CObjectProvider::updateProvider() const
{
    ProviderHub::update();
}
