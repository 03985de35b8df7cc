/*
 * Collects bits from the highest of each byte down and adds emulation prevention bytes only when
 * payload() is called.
 */
#include "rbspwriter.h"
#include "rbspreader.h"

void RbspWriter::bit(int b)
{
    if (m_count % 8 == 0)
        m_bytes.append('\0');
    if (b)
        m_bytes[m_bytes.size() - 1] = char(quint8(m_bytes.back()) | (0x80 >> (m_count % 8)));
    ++m_count;
}

void RbspWriter::bits(quint32 value, int count)
{
    while (count--)
        bit(int((value >> count) & 1));
}

void RbspWriter::ue(quint32 value)
{
    // For 4, value + 1 is binary 101, so length is 2 and 00101 goes out.
    int length = 0;
    while ((quint64(value) + 1) >> (length + 1))
        ++length;
    bits(0, length);
    bits(value + 1, length + 1);
}

void RbspWriter::copy(RbspReader &in)
{
    for (int rest = in.left(); rest > 0; --rest)
        bit(in.bit());
}

QByteArray RbspWriter::payload() const
{
    QByteArray out;
    for (char c : m_bytes) {
        // 00 00 01 becomes 00 00 03 01.
        if (out.endsWith(QByteArray(2, '\0')) && quint8(c) <= 3)
            out.append('\3');
        out.append(c);
    }
    return out;
}
