#pragma once
#include "xlsxstyle.h"

#include <QVector>

namespace XlsxKit {

// The styles of a workbook; index 0 is the default style. A style equal to
// one already listed gets that one's index, so the file holds one format
// per distinct style.
class StyleList
{
public:
    StyleList();

    size_t Add(const Style &style);
    const Style &style(size_t index) const { return m_styles.at(int(index)); }
    size_t size() const { return size_t(m_styles.size()); }

private:
    QVector<Style> m_styles;
};

} // namespace XlsxKit
