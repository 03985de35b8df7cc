#pragma once
#include "cpeersectionstore.h"

#include <QVariantMap>

// The servers' QR identifiers: "createQr(params)" answers a new code (hex
// text, one more each call), "createQrContext(params)" the QR picture of the
// sent "value" as hexadecimal JPEG text (an empty value is refused), and
// "sendQr(params)" accepts a message for the sent "recipient".
class CPeerQr
{
public:
    static bool handles(const QByteArray &function);
    CPeerSectionStore::Answer answer(const QByteArray &function, const QVariantMap &params);

private:
    quint32 nextCode = 0x5a0001;
};
