/*
 * Keeps styles in order of first use; entries are never removed, so indexes stay valid.
 */
#include "xlsxstylelist.h"

namespace XlsxKit {

StyleList::StyleList()
    : m_styles { Style() }
{ }

size_t StyleList::Add(const Style &style)
{
    const int found = m_styles.indexOf(style);
    if (found >= 0)
        return size_t(found);
    m_styles.append(style);
    return size_t(m_styles.size() - 1);
}

} // namespace XlsxKit
