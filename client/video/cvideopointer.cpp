/*
 * Builds and compares the keys that tell video streams apart: the two factories fill a key for
 * live or archive viewing, and the comparisons walk its fields, so a field added to one operator
 * has to be added to the other in the same modes.
 */
#include "cvideopointer.h"

CVideoPointer::CVideoPointer(int server, int channel)
    : m_server(server)
    , m_channel(channel)
{
}

CVideoPointer CVideoPointer::createRealtime(int server, int channel, int width)
{
    CVideoPointer key(server, channel);
    key.setDimentionFromWidth(width);
    return key;
}

CVideoPointer CVideoPointer::createArchive(
    int server, int channel, const QDateTime &from, const QDateTime &to, int width)
{
    CVideoPointer key(server, channel);
    key.m_mode = Video::Archive;
    key.m_from = from;
    key.m_to = to;
    key.setDimentionFromWidth(width);
    return key;
}

bool CVideoPointer::isValid() const
{
    return m_server > 0 && m_channel > 0;
}

// Widths that Video::dimention puts in one class give equal keys, so players of different sizes
// can still share a stream.
void CVideoPointer::setDimentionFromWidth(int width)
{
    m_dimention = Video::dimention(width);
}

// The first differing field decides. Two live keys for server 1, channel 2 and one dimention
// return false both ways even if their intervals differ, so a map takes them as one entry.
bool CVideoPointer::operator<(const CVideoPointer &other) const
{
    if (m_server != other.m_server)
        return m_server < other.m_server;
    if (m_channel != other.m_channel)
        return m_channel < other.m_channel;
    if (m_dimention != other.m_dimention)
        return m_dimention < other.m_dimention;
    if (m_mode != other.m_mode)
        return m_mode < other.m_mode;
    // Speed and interval name different streams only in the archive.
    if (m_mode != Video::Archive)
        return false;
    if (m_speed != other.m_speed)
        return m_speed < other.m_speed;
    if (m_from != other.m_from)
        return m_from < other.m_from;
    return m_to < other.m_to;
}

bool CVideoPointer::operator==(const CVideoPointer &other) const
{
    if (m_server != other.m_server || m_channel != other.m_channel || m_dimention != other.m_dimention
        || m_mode != other.m_mode)
        return false;
    return m_mode != Video::Archive
        || (m_speed == other.m_speed && m_from == other.m_from && m_to == other.m_to);
}
