#pragma once
#include <QByteArray>

#include <nfc/nfc-types.h>

#include <memory>

class CDesfireTag;

// The card operations' road to the card on the reader: raw frames to the
// selected target, and DESFire tags made for it. The reader's backend calls
// libnfc and libfreefare (CNfcCardIo); tests put fake cards behind it.
class CCardIo
{
public:
    virtual ~CCardIo();

    // Switches the reader's easy framing on or off; the library's result.
    virtual int setEasyFraming(bool enable) = 0;
    // Sends `frame` to the selected target and keeps at most `capacity`
    // answer bytes in `answer`, with the library's default time-out. Answers
    // the number of bytes received or the library's negative error code
    // (-20 when the card refused to answer).
    virtual int transceive(const QByteArray &frame, QByteArray &answer, int capacity) = 0;
    // Reports the reader's last error through the library's error printer.
    virtual void reportError(const char *what) = 0;
    // A DESFire tag for the selected target; null when none can be made.
    virtual std::unique_ptr<CDesfireTag> desfireTag(const nfc_target &target) = 0;
};
