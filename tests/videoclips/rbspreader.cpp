/*
 * Strips the emulation prevention bytes once, in the constructor, then serves the payload bit by
 * bit from the highest bit of each byte.
 */
#include "rbspreader.h"

RbspReader::RbspReader(const QByteArray &payload)
{
    for (int i = 0; i < payload.size(); ++i) {
        // Payload 00 00 03 01 is stored as 00 00 01.
        if (i >= 2 && payload.at(i) == 3 && payload.at(i - 1) == 0 && payload.at(i - 2) == 0
            && m_bytes.endsWith(QByteArray(2, '\0')))
            continue;
        m_bytes.append(payload.at(i));
    }
}

int RbspReader::bit()
{
    // Past the end each read gives 0 and the position stays.
    if (m_at / 8 >= m_bytes.size())
        return 0;
    const int b = (quint8(m_bytes.at(m_at / 8)) >> (7 - m_at % 8)) & 1;
    ++m_at;
    return b;
}

quint32 RbspReader::bits(int count)
{
    quint32 v = 0;
    while (count--)
        v = (v << 1) | quint32(bit());
    return v;
}

quint32 RbspReader::ue()
{
    // Bits 00101 have two leading zeros, so the value is 4 - 1 + 1 = 4.
    int zeros = 0;
    while (bit() == 0 && zeros < 32)
        ++zeros;
    return (quint32(1) << zeros) - 1 + bits(zeros);
}

int RbspReader::left() const
{
    int end = m_bytes.size() * 8 - 1;
    while (end >= 0 && !((quint8(m_bytes.at(end / 8)) >> (7 - end % 8)) & 1))
        --end;
    return end + 1 - m_at;
}
