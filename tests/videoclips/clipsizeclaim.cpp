/*
 * Changes the picture size in parameter sets by walking them field by field: an RbspReader takes
 * each value out, an RbspWriter puts it back, and the size fields get new values on the way.
 * accessUnit splits a stream into NAL units, sends each SPS to the rewriter of its codec and joins
 * the units again. The reads must follow the syntax order exactly, since a missed field would
 * shift all bits after it.
 */
#include "clipsizeclaim.h"
#include "cvideoclip.h"
#include "rbspreader.h"
#include "rbspwriter.h"

namespace {

int startCodeLength(const QByteArray &unit)
{
    return unit.startsWith(QByteArray("\0\0\0\1", 4)) ? 4 : 3;
}

} // namespace

QByteArray ClipSizeClaim::h264Sps(const QByteArray &sps, int widthMbs, int heightMbs)
{
    const int at = startCodeLength(sps) + 1;
    RbspReader in(sps.mid(at));
    RbspWriter out;
    const quint32 profile = in.bits(8);
    out.bits(profile, 8);
    out.bits(in.bits(16), 16); // constraint flags, level
    out.ue(in.ue()); // sps id
    // Other profiles can have more fields at this point, which this walk does not read.
    if (profile != 66 && profile != 77)
        return QByteArray();
    out.ue(in.ue()); // log2 of the largest frame number - 4
    const quint32 pocType = in.ue();
    out.ue(pocType);
    if (pocType == 0)
        out.ue(in.ue());
    else if (pocType != 2)
        return QByteArray();
    out.ue(in.ue()); // reference frames
    out.bit(in.bit()); // gaps allowed
    // The old size is read only to step past it. The fields hold the size less one, so 120
    // macroblocks go out as 119.
    in.ue();
    in.ue();
    out.ue(quint32(widthMbs - 1));
    out.ue(quint32(heightMbs - 1));
    out.copy(in);
    return sps.left(at) + out.payload();
}

QByteArray ClipSizeClaim::h265Sps(const QByteArray &sps, int width, int height)
{
    // The NAL header is two bytes in H.265, against one in H.264.
    const int at = startCodeLength(sps) + 2;
    RbspReader in(sps.mid(at));
    RbspWriter out;
    out.bits(in.bits(4), 4); // VPS id
    const quint32 subLayers = in.bits(3);
    out.bits(subLayers, 3);
    if (subLayers != 0)
        return QByteArray();
    out.bit(in.bit()); // temporal id nesting
    for (int i = 0; i < 96; ++i) // general profile, tier and level
        out.bit(in.bit());
    out.ue(in.ue()); // SPS id
    const quint32 chroma = in.ue();
    out.ue(chroma);
    if (chroma == 3)
        out.bit(in.bit());
    in.ue();
    in.ue();
    out.ue(quint32(width));
    out.ue(quint32(height));
    if (in.bit()) { // the conformance window goes
        for (int i = 0; i < 4; ++i)
            in.ue();
    }
    out.bit(0);
    out.copy(in);
    return sps.left(at) + out.payload();
}

QByteArray ClipSizeClaim::accessUnit(const QByteArray &bytes, int codec, int width, int height)
{
    QByteArray result;
    for (const QByteArray &unit : CVideoClip::nalUnits(bytes)) {
        const auto header = quint8(unit.at(startCodeLength(unit)));
        QByteArray rewritten = unit;
        if (codec == 96 && (header & 0x1f) == 7)
            rewritten = h264Sps(unit, width, height);
        else if (codec == 98 && ((header >> 1) & 0x3f) == 33)
            rewritten = h265Sps(unit, width, height);
        // One SPS that cannot be rewritten empties the whole result.
        if (rewritten.isEmpty())
            return QByteArray();
        result += rewritten;
    }
    return result;
}
