/*
 * Turns server error codes into translated text, recognises refused access and passes
 * subscriptions to the hub's controller. The code is decoded from a reply's metadata, while the
 * body serves as a second sign of refusal. Nothing here keeps state between calls.
 */
#include "crpc.h"

#include "cabstractdataprovider.h"
#include "cconverter.h"
#include "crpccontroller.h"

#include <QCoreApplication>

namespace {

struct ErrorText
{
    int code;
    const char *text;
};

// Server error codes; the texts are translation keys of the context "QObject".
const ErrorText errorTexts[] = {
    { 0x0, QT_TRANSLATE_NOOP("QObject", "No error") },
    { 0x1, QT_TRANSLATE_NOOP("QObject", "Inappropriate version") },
    { 0x2, QT_TRANSLATE_NOOP("QObject", "Auth error") },
    { 0x1000002, QT_TRANSLATE_NOOP("QObject", "No access") },
    { 0x1000003, QT_TRANSLATE_NOOP("QObject", "Unknown function") },
    { 0x1000004, QT_TRANSLATE_NOOP("QObject", "Unknown target") },
    { 0x1000005, QT_TRANSLATE_NOOP("QObject", "Unknown query") },
    { 0x1000006, QT_TRANSLATE_NOOP("QObject", "Empty params") },
    { 0x1000007, QT_TRANSLATE_NOOP("QObject", "Bad params") },
    { 0x1000008, QT_TRANSLATE_NOOP("QObject", "Bad format") },
    { 0x1000009, QT_TRANSLATE_NOOP("QObject", "Bad result") },
    { 0x100000A, QT_TRANSLATE_NOOP("QObject", "Internal error") },
    { 0xAFFFFFF, QT_TRANSLATE_NOOP("QObject", "Unknown error") },
};

} // namespace

// Each new record gets its own uid, while a copy keeps the uid of its source.
CRpc::Call::Call()
    : uid(QUuid::createUuid())
{ }

QByteArray CRpc::errorDescription(int code, const QByteArray &fallback)
{
    // Translated at each call, so the text follows the translators installed at that moment. Code
    // 0x1000007 gives the translation of "Bad params".
    for (const ErrorText &entry : errorTexts) {
        if (entry.code == code)
            return QCoreApplication::translate("QObject", entry.text).toUtf8();
    }
    return fallback;
}

int CRpc::errorCode(const QByteArray &metadata)
{
    // Metadata that cannot be read gives 0, which is also the code of "No error".
    return CConverter::integer(metadata);
}

bool CRpc::isAccessError(const QByteArray &metadata, const QByteArray &data)
{
    if (errorCode(metadata) == noAccessCode)
        return true;
    const int zero = data.indexOf('\0');
    // The text up to the first zero byte must match exactly, including case; a longer message that
    // merely contains these words does not count.
    return (zero < 0 ? data : data.left(zero)) == "Access denied";
}

void CRpc::subscribe(CRpcProvider *provider, const QString &section, int server)
{
    // Without a hub or a controller the subscription is dropped silently, and the caller is not
    // told.
    if (g_DATAPROVIDER && g_DATAPROVIDER->rpcController())
        g_DATAPROVIDER->rpcController()->subscribe(provider, section, server);
}
