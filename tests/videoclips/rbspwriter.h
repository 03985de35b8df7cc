#pragma once
#include <QByteArray>

class RbspReader;

// The bits of a NAL unit's payload as the parameter sets code them, given
// back with emulation prevention bytes.
class RbspWriter
{
public:
    void bit(int b);
    void bits(quint32 value, int count);
    // An unsigned Exp-Golomb number.
    void ue(quint32 value);
    // The reader's bits left, up to and with its stop bit.
    void copy(RbspReader &in);
    // The payload with emulation prevention bytes put back.
    QByteArray payload() const;

private:
    QByteArray m_bytes;
    int m_count = 0;
};
