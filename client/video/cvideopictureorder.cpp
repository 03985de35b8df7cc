/*
 * Walks the leading bits of parameter sets and slice headers just far enough to reach the fields
 * that picture order needs. The SPS readers, and the PPS reader for H.265, store field widths and
 * flags, so they have to run before a slice is read; until then the count functions return false.
 * Slices carry only the low bits of their count, and counted() restores the high part from the
 * last anchor picture, which makes decoding order essential. showNext() then turns the counts of
 * the waiting pictures into consecutive places.
 */
#include "cvideopictureorder.h"

#include <algorithm>
#include <iterator>

namespace {

// The bits of the start of a NAL unit's payload, emulation prevention bytes taken out.
class BitReader
{
public:
    // Copies at most 256 bytes, enough for headers without unpacking a whole slice. A 3 after two
    // zeros is dropped and the zero run restarts: 00 00 03 01 is read as 00 00 01.
    BitReader(const QByteArray &unit, int from)
    {
        const int end = qMin(unit.size(), from + 256);
        int zeros = 0;
        for (int i = from; i < end; ++i) {
            const char c = unit.at(i);
            if (zeros >= 2 && c == 3) {
                zeros = 0;
                continue;
            }
            zeros = c == 0 ? zeros + 1 : 0;
            bytes.append(c);
        }
    }
    bool ok() const { return !overrun; }
    quint32 bit()
    {
        // Reading past the end yields 0 and sets a lasting flag, so parsers can read on and check
        // ok() once at the end.
        if (at >= bytes.size() * 8) {
            overrun = true;
            return 0;
        }
        const quint32 b = (quint8(bytes.at(at / 8)) >> (7 - at % 8)) & 1;
        ++at;
        return b;
    }
    quint32 bits(int count)
    {
        quint32 v = 0;
        while (count-- > 0)
            v = (v << 1) | bit();
        return v;
    }
    void skip(int count)
    {
        at += count;
        if (at > bytes.size() * 8)
            overrun = true;
    }
    // Exp-Golomb code: the loop counts the leading zeros and consumes the 1 that ends them, then
    // as many bits follow. 00101 gives two zeros, so 4 - 1 + 1 = 4. More than 31 zeros would
    // overflow the shift and count as an overrun.
    quint32 ue()
    {
        int zeros = 0;
        while (bit() == 0 && ok()) {
            if (++zeros > 31) {
                overrun = true;
                return 0;
            }
        }
        return (quint32(1) << zeros) - 1 + bits(zeros);
    }
    // Maps the unsigned codes 1, 2, 3, 4 to 1, -1, 2, -2.
    qint32 se()
    {
        const quint32 v = ue();
        return (v & 1) ? qint32((v + 1) / 2) : -qint32(v / 2);
    }

private:
    QByteArray bytes;
    int at = 0;
    bool overrun = false;
};

} // namespace

void CVideoPictureOrder::readAvcSps(const QByteArray &unit, int header)
{
    BitReader in(unit, header + 1);
    const quint32 profile = in.bits(8);
    in.skip(16);
    in.ue();
    separateColour = false;
    static const quint32 high[] = { 100, 110, 122, 244, 44, 83, 86, 118, 128, 138, 139, 134, 135 };
    if (std::find(std::begin(high), std::end(high), profile) != std::end(high)) {
        const quint32 chroma = in.ue();
        if (chroma == 3)
            separateColour = in.bit();
        in.ue();
        in.ue();
        in.bit();
        if (in.bit()) { // scaling matrices
            for (int i = 0; i < (chroma != 3 ? 8 : 12); ++i) {
                if (!in.bit())
                    continue;
                // Once next becomes 0 the list has no further deltas in the stream, so reading
                // stops while the loop runs out. With last 8, a delta of -8 does this at once.
                int last = 8, next = 8;
                for (int j = 0; j < (i < 6 ? 16 : 64); ++j) {
                    if (next != 0)
                        next = (last + in.se() + 256) % 256;
                    last = next == 0 ? last : next;
                }
            }
        }
    }
    log2MaxFrameNum = int(in.ue()) + 4;
    pocType = int(in.ue());
    if (pocType == 0)
        log2MaxPocLsb = int(in.ue()) + 4;
    if (pocType == 1) {
        spsKnown = false; // counts from offsets: taken as showing in decoding order
        return;
    }
    in.ue();
    in.bit();
    in.ue();
    in.ue();
    frameMbsOnly = in.bit();
    // The limit of 16 bits also keeps the shift in counted() in range.
    spsKnown = in.ok() && log2MaxFrameNum <= 16 && log2MaxPocLsb <= 16;
}

void CVideoPictureOrder::readHevcSps(const QByteArray &unit, int header)
{
    BitReader in(unit, header + 2);
    in.skip(4);
    const int subLayers = int(in.bits(3));
    // One flag, then the 88 profile bits and 8 level bits of the general layer.
    in.skip(1 + 96);
    bool profilePresent[8] = {};
    bool levelPresent[8] = {};
    for (int i = 0; i < subLayers; ++i) {
        profilePresent[i] = in.bit();
        levelPresent[i] = in.bit();
    }
    // The flag pairs are padded to eight entries: 2 sub-layers use 4 bits and leave 12 to skip.
    if (subLayers > 0)
        in.skip(2 * (8 - subLayers));
    for (int i = 0; i < subLayers; ++i)
        in.skip((profilePresent[i] ? 88 : 0) + (levelPresent[i] ? 8 : 0));
    in.ue();
    const quint32 chroma = in.ue();
    separateColour = chroma == 3 && in.bit();
    in.ue();
    in.ue();
    if (in.bit()) {
        for (int i = 0; i < 4; ++i)
            in.ue();
    }
    in.ue();
    in.ue();
    log2MaxPocLsb = int(in.ue()) + 4;
    spsKnown = in.ok() && log2MaxPocLsb <= 16;
}

void CVideoPictureOrder::readHevcPps(const QByteArray &unit, int header)
{
    BitReader in(unit, header + 2);
    in.ue();
    in.ue();
    dependentSlices = in.bit();
    outputFlag = in.bit();
    extraSliceBits = int(in.bits(3));
    ppsKnown = in.ok();
}

bool CVideoPictureOrder::avcPoc(const QByteArray &unit, int header, bool idr, int *poc)
{
    if (!spsKnown)
        return false;
    const bool reference = (uchar(unit.at(header)) >> 5) & 3;
    BitReader in(unit, header + 1);
    in.ue();
    in.ue();
    in.ue();
    if (separateColour)
        in.skip(2);
    in.skip(log2MaxFrameNum);
    if (!frameMbsOnly && in.bit())
        in.skip(1);
    // An IDR picture carries an extra id before its count and restarts the high part, so the reset
    // must come before counted().
    if (idr) {
        in.ue();
        prevPocMsb = prevPocLsb = 0;
    }
    if (pocType == 2) {
        *poc = int(waiting.size() + shownCount); // shown in decoding order
        return in.ok();
    }
    const int lsb = int(in.bits(log2MaxPocLsb));
    if (!in.ok())
        return false;
    *poc = counted(lsb, reference, false);
    return true;
}

bool CVideoPictureOrder::hevcPoc(const QByteArray &unit, int header, int type, int *poc)
{
    if (!spsKnown || !ppsKnown)
        return false;
    const int temporalId = (uchar(unit.at(header + 1)) & 7) - 1;
    BitReader in(unit, header + 2);
    in.bit(); // the first slice of its picture
    if (type >= 16 && type <= 23)
        in.bit();
    in.ue();
    in.skip(extraSliceBits);
    in.ue();
    if (outputFlag)
        in.bit();
    if (separateColour)
        in.skip(2);
    if (type == 19 || type == 20) {
        prevPocMsb = prevPocLsb = 0;
        sequenceStarted = true;
        *poc = 0;
        return in.ok();
    }
    const int lsb = int(in.bits(log2MaxPocLsb));
    if (!in.ok())
        return false;
    // A random access point that starts the stream, or a broken link, counts from 0.
    const bool restart = (type >= 16 && type <= 18) || (type == 21 && !sequenceStarted);
    sequenceStarted = true;
    // Leading pictures (6 to 9), even types below 16 and higher temporal layers are not references
    // for later counts. Type 1 in layer 0 is an anchor, type 0 is not.
    const bool anchor = temporalId == 0 && !(type >= 6 && type <= 9) && !(type < 16 && type % 2 == 0);
    *poc = counted(lsb, anchor, restart);
    return true;
}

// A jump of about half the range means the low bits wrapped. With 4 bits and a previous count of
// 14, a low part of 2 gives 16 + 2 = 18; after 17, a low part of 15 goes back to 0 + 15.
int CVideoPictureOrder::counted(int lsb, bool anchor, bool restart)
{
    const int maxLsb = 1 << log2MaxPocLsb;
    int msb = prevPocMsb;
    if (restart)
        msb = 0;
    else if (lsb < prevPocLsb && prevPocLsb - lsb >= maxLsb / 2)
        msb = prevPocMsb + maxLsb;
    else if (lsb > prevPocLsb && lsb - prevPocLsb > maxLsb / 2)
        msb = prevPocMsb - maxLsb;
    if (anchor || restart) {
        prevPocMsb = msb;
        prevPocLsb = lsb;
    }
    return msb + lsb;
}

void CVideoPictureOrder::showNext()
{
    // Equal counts keep decoding order, since only a strictly smaller one replaces the best. With
    // no unplaced picture, no place is used up.
    int best = -1;
    for (int i = 0; i < waiting.size(); ++i) {
        if (waiting.at(i).shown < 0 && (best < 0 || waiting.at(i).poc < waiting.at(best).poc))
            best = i;
    }
    if (best >= 0)
        waiting[best].shown = shownCount++;
}

int CVideoPictureOrder::unplaced() const
{
    int count = 0;
    for (const Sample &sample : waiting)
        count += sample.shown < 0 ? 1 : 0;
    return count;
}
