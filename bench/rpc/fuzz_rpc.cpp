// libFuzzer target for what a server's bytes go through in the client: the
// frame reader (split, coalesced and hostile lengths), the payload split, the
// decompression bound and the parameter codec. Built by run-fuzz.sh.
#include "cconverter.h"
#include "crpcframe.h"
#include "crpcframereader.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace {

void decodeBody(const CRpcFrame &frame)
{
    (void)frame.kind();
    (void)frame.section();
    (void)frame.errorText();
    (void)CConverter::parseParams(frame.body);
    (void)CConverter::data(frame.body);
    (void)CConverter::integer(frame.header);
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
}

} // namespace

// The reader's debug lines about refused lengths would only slow the runs.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));

    // As a byte stream, in three reads cut where the first two bytes say.
    CRpcFrameReader reader(1024 * 1024);
    const int first = size > 0 ? data[0] % (int(size) + 1) : 0;
    const int second = size > 1 ? first + data[1] % (int(size) - first + 1) : first;
    for (const QByteArray &read :
        { bytes.left(first), bytes.mid(first, second - first), bytes.mid(second) }) {
        for (const CRpcFrame &frame : reader.feed(read))
            decodeBody(frame);
    }

    // As the payload of a well-formed frame.
    CRpcFrameReader payloadReader(1024 * 1024);
    for (const CRpcFrame &frame : payloadReader.feed(CRpcFrame::pack(bytes)))
        decodeBody(frame);

    // As a compressed block, and straight into the codec.
    QByteArray payload;
    (void)CRpcFrame::uncompress(bytes, 1024 * 1024, &payload);
    (void)CConverter::parseParams(bytes);
    (void)CConverter::data(bytes);
    (void)CConverter::uid(bytes);

    // What the codec reads it must write back readable.
    const QVariantMap map = CConverter::parseParams(bytes);
    if (!map.isEmpty() && CConverter::parseParams(CConverter::array(map)).size() != map.size())
        __builtin_trap();
    return 0;
}
