/*
 * Sends one operation and reduces its reply to a single value. The static reply function gets its
 * object back by a cast, decodes the body, then stores and emits the first cell. Failures it
 * reports go to the hub and leave the stored result as it was.
 */
#include "cexecutor.h"

#include "cconverter.h"
#include "cabstractdataprovider.h"
#include "cmessagewidget.h"
#include "crpcserver.h"

CExecutor::CExecutor(QObject *parent)
    : QObject(parent)
{ }

void CExecutor::execute(const QString &operation, const QVariantMap &params, int server)
{
    // Resolved here because a call record with a server below 1 addresses every active session.
    if (server == 0) {
        server = g_DATAPROVIDER ? g_DATAPROVIDER->firstServer() : 0;
        if (server == 0)
            return;
    }
    const QByteArray list = CConverter::array(TParams { params });
    CRpcProvider::execute(
        operation, { { QStringLiteral("params"), list } }, &CExecutor::executeReply, server);
}

void CExecutor::deleteThis()
{
    deleteLater();
}

void CExecutor::setAcceptEmpty(bool value)
{
    if (acceptEmptyReplies == value)
        return;
    acceptEmptyReplies = value;
    emit acceptEmptyChanged();
}

void CExecutor::receivedEvent(int, const QString &, const QVariantMap &)
{ }

void CExecutor::executeReply(
    CRpcProvider *provider, int server, bool success, const QByteArray &, const QByteArray &data)
{
    auto *executor = dynamic_cast<CExecutor *>(provider);
    if (!executor)
        return;
    QVariant value;
    if (!data.isEmpty()) {
        if (!success) {
            executor->reportError(server, data);
            return;
        }
        const TRows rows = CConverter::parseData(data);
        // No rows, or an empty first row, leave the value invalid; executed is still emitted with
        // it.
        if (!rows.isEmpty() && !rows.first().isEmpty())
            value = rows.first().first();
    } else {
        // Without acceptEmpty, even a failed reply is dropped when its body is empty.
        if (!executor->acceptEmptyReplies)
            return;
        if (!success) {
            executor->reportError(server, data);
            return;
        }
    }
    // Stored before the signal, so a handler that calls executeResult reads this reply's value.
    executor->result = value;
    emit executor->executed(value);
}

void CExecutor::reportError(int server, const QByteArray &data)
{
    if (!g_DATAPROVIDER)
        return;
    QString title;
    if (CRpcServer *record = g_DATAPROVIDER->server(server))
        title = record->name() + QStringLiteral(": ") + tr("error");
    // The message ends at the first zero byte; without one the whole body is shown.
    const int zero = data.indexOf('\0');
    g_DATAPROVIDER->showMessage(
        CMessageWidget::Error, title, QString::fromUtf8(zero < 0 ? data : data.left(zero)));
}
