#include "cnfccardreader.h"

#include "cnfccardio.h"

#include <nfc/nfc.h>

#include <QtGlobal>

#include <vector>

namespace {

// Longest connection string of a device, with its terminating zero.
constexpr int connectionLength = 1024;
// The library's log level, read at every message it logs.
const char logLevelVariable[] = "LIBNFC_LOG_LEVEL";

// A scan that finds no reader is no error, but the library's USB drivers log
// one for every scan of a machine without USB busses. The library so logs
// nothing unless its log was asked for. Decided once, by the first reader,
// made in the GUI thread before the encoder's worker starts: the environment
// is never changed while the library reads it in another thread.
void settleLibraryLog()
{
    static const bool settled = [] {
        if (!qEnvironmentVariableIsSet(logLevelVariable))
            qputenv(logLevelVariable, "0");
        return true;
    }();
    Q_UNUSED(settled);
}

} // namespace

CNfcCardReader::CNfcCardReader()
{
    settleLibraryLog();
}

CNfcCardReader::~CNfcCardReader()
{
    releaseContext();
}

bool CNfcCardReader::hasContext() const
{
    return context != nullptr;
}

bool CNfcCardReader::initContext()
{
    if (!context)
        nfc_init(&context);
    return context != nullptr;
}

void CNfcCardReader::releaseContext()
{
    closeDevice();
    if (context)
        nfc_exit(context);
    context = nullptr;
}

QList<QByteArray> CNfcCardReader::listDevices(int limit)
{
    QList<QByteArray> devices;
    if (!context || limit <= 0)
        return devices;
    static_assert(sizeof(nfc_connstring) == connectionLength, "a connection string holds 1024 characters");
    struct Connection
    {
        nfc_connstring text;
    };
    std::vector<Connection> found(static_cast<size_t>(limit));
    const size_t count = nfc_list_devices(context, &found.data()->text, size_t(limit));
    for (size_t i = 0; i < count && i < found.size(); ++i)
        devices.append(QByteArray(found[i].text, int(qstrnlen(found[i].text, connectionLength))));
    return devices;
}

bool CNfcCardReader::openDevice(const QByteArray &connection)
{
    closeDevice();
    if (!context)
        return false;
    device = nfc_open(context, connection.constData());
    if (device)
        io = std::make_unique<CNfcCardIo>(device);
    return device != nullptr;
}

bool CNfcCardReader::isOpen() const
{
    return device != nullptr;
}

void CNfcCardReader::closeDevice()
{
    io.reset();
    if (device)
        nfc_close(device);
    device = nullptr;
}

int CNfcCardReader::initiatorInit()
{
    if (!device)
        return NFC_EIO;
    const int result = nfc_initiator_init(device);
    if (result < 0)
        return result;
    // A selection returns when no card answers, so a job's time-out and the
    // encoder's end are reached while the reader is idle.
    nfc_device_set_property_bool(device, NP_INFINITE_SELECT, false);
    return result;
}

int CNfcCardReader::lastError()
{
    return device ? nfc_device_get_last_error(device) : 0;
}

QString CNfcCardReader::lastErrorText()
{
    return device ? QString::fromLocal8Bit(nfc_strerror(device)) : QString();
}

int CNfcCardReader::selectPassiveTarget(const nfc_modulation &modulation, nfc_target &target)
{
    if (!device)
        return NFC_EIO;
    return nfc_initiator_select_passive_target(device, modulation, nullptr, 0, &target);
}

int CNfcCardReader::probe(const nfc_modulation &modulation)
{
    if (!device)
        return NFC_EIO;
    // The library copies a found target before it looks at the room given,
    // so there is room for one.
    nfc_target found[1];
    return nfc_initiator_list_passive_targets(device, modulation, found, 1);
}

CCardIo &CNfcCardReader::cardIo()
{
    return *io;
}
