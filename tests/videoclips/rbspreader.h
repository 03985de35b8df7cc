#pragma once
#include <QByteArray>

// The bits of a NAL unit's payload (emulation prevention bytes taken out),
// read as the parameter sets code them.
class RbspReader
{
public:
    explicit RbspReader(const QByteArray &payload);
    int bit();
    quint32 bits(int count);
    // An unsigned Exp-Golomb number.
    quint32 ue();
    // Bits left up to and with the stop bit.
    int left() const;

private:
    QByteArray m_bytes;
    int m_at = 0;
};
