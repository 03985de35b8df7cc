/*
 * Builds a workbook with libxlsxwriter in a temporary folder and copies the finished file to its
 * target. Sheets refer to styles by index, and format turns an index into a writer format the
 * first time it is needed. Saving ends open rows, closes the writer's workbook and then copies the
 * bytes. Closing happens once, so sheets have to be filled before Save, and a second Save fails.
 */
#include "xlsxworkbook.h"

#include <QFile>

#include <xlsxwriter.h>

namespace XlsxKit {

namespace {
// The mask drops an alpha part: "80FF0000" gives FF0000. Text that is not hexadecimal comes out
// black.
lxw_color_t color(const QString &hex)
{
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16) & 0xFFFFFFu;
    // The writer takes a plain 0 for "no colour" and writes it as automatic.
    return ok && value != 0 ? lxw_color_t(value) : lxw_color_t(LXW_COLOR_BLACK);
}
} // namespace

CWorkbook::CWorkbook(const QString &author)
{
    // Without a folder m_book stays null, which makes CreateSheet return null and Save return
    // false.
    if (!m_dir.isValid())
        return;
    m_path = m_dir.filePath(QStringLiteral("workbook.xlsx"));
    m_book = workbook_new(QFile::encodeName(m_path).constData());
    if (m_book && !author.isEmpty()) {
        // The properties hold a bare pointer, so the bytes need a variable that lives through the
        // call.
        QByteArray name = author.toUtf8();
        lxw_doc_properties properties {};
        properties.author = name.data();
        workbook_set_properties(m_book, &properties);
    }
}

// The body runs before the members are destroyed, so the temporary folder still exists while the
// writer closes its file.
CWorkbook::~CWorkbook()
{
    // An unsaved workbook is still closed, so the writer frees it.
    finish();
}

CWorksheet *CWorkbook::CreateSheet(const QString &title, const QVector<ColumnWidth> &widths)
{
    if (!m_book || m_closed)
        return nullptr;
    const QByteArray name = title.toUtf8();
    lxw_worksheet *sheet = nullptr;
    if (!title.isEmpty() && workbook_validate_sheet_name(m_book, name.constData()) == LXW_NO_ERROR)
        sheet = workbook_add_worksheet(m_book, name.constData());
    if (!sheet)
        sheet = workbook_add_worksheet(m_book, nullptr);
    if (!sheet)
        return nullptr;
    for (const ColumnWidth &width : widths)
        worksheet_set_column(sheet, lxw_col_t(width.first), lxw_col_t(width.last), width.width, nullptr);
    // The workbook owns the sheet; the returned pointer stays valid while the list grows, because
    // the list holds pointers.
    m_sheets.push_back(std::make_unique<CWorksheet>(this, sheet));
    // The sheet needs its own copy of the widths to work out image sizes.
    m_sheets.back()->setColumnWidths(widths);
    return m_sheets.back().get();
}

lxw_format *CWorkbook::format(size_t index)
{
    if (index == 0 || index >= m_styles.size() || !m_book)
        return nullptr;
    // Styles may be added between calls, so the cache grows to the current list: with 2 entries, 5
    // styles and index 3 it becomes 5 long, the new ones null until made.
    if (m_formats.size() <= int(index))
        m_formats.resize(int(m_styles.size()));
    if (lxw_format *made = m_formats.at(int(index)))
        return made;
    const Style &style = m_styles.style(index);
    lxw_format *format = workbook_add_format(m_book);
    if (style.fontSize > 0)
        format_set_font_size(format, style.fontSize);
    if (style.bold)
        format_set_bold(format);
    // Indexed by the enum value, so the order has to match HAlign and, below, VAlign.
    static const uint8_t hAligns[] = { LXW_ALIGN_NONE, LXW_ALIGN_LEFT, LXW_ALIGN_CENTER, LXW_ALIGN_RIGHT };
    static const uint8_t vAligns[]
        = { LXW_ALIGN_NONE, LXW_ALIGN_VERTICAL_TOP, LXW_ALIGN_VERTICAL_CENTER, LXW_ALIGN_VERTICAL_BOTTOM };
    if (style.hAlign != Style::HDefault)
        format_set_align(format, hAligns[style.hAlign]);
    if (style.vAlign != Style::VDefault)
        format_set_align(format, vAligns[style.vAlign]);
    if (style.wrap)
        format_set_text_wrap(format);
    if (!style.fillColor.isEmpty()) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_fg_color(format, color(style.fillColor));
    }
    // thinBorders wins over thinSides. In the second branch the bits combine: 5 is left and top.
    if (style.thinBorders) {
        format_set_border(format, LXW_BORDER_THIN);
        if (!style.borderColor.isEmpty())
            format_set_border_color(format, color(style.borderColor));
    } else if (style.thinSides) {
        const lxw_color_t sideColor = color(style.borderColor);
        if (style.thinSides & Style::LeftSide) {
            format_set_left(format, LXW_BORDER_THIN);
            format_set_left_color(format, sideColor);
        }
        if (style.thinSides & Style::RightSide) {
            format_set_right(format, LXW_BORDER_THIN);
            format_set_right_color(format, sideColor);
        }
        if (style.thinSides & Style::TopSide) {
            format_set_top(format, LXW_BORDER_THIN);
            format_set_top_color(format, sideColor);
        }
        if (style.thinSides & Style::BottomSide) {
            format_set_bottom(format, LXW_BORDER_THIN);
            format_set_bottom_color(format, sideColor);
        }
    }
    m_formats[int(index)] = format;
    return format;
}

bool CWorkbook::finish()
{
    if (!m_book || m_closed)
        return false;
    // Open rows are written while the writer's sheets and formats still exist; workbook_close
    // frees them.
    for (const std::unique_ptr<CWorksheet> &sheet : m_sheets)
        sheet->EndRow();
    m_closed = true;
    return workbook_close(m_book) == LXW_NO_ERROR;
}

bool CWorkbook::Save(FILE *file, bool closeFile)
{
    // A null file skips finish, so the workbook can still be saved afterwards.
    bool ok = file && finish();
    if (ok) {
        QFile written(m_path);
        ok = written.open(QIODevice::ReadOnly);
        while (ok && !written.atEnd()) {
            // Copies up to 1 MiB at a time; an empty chunk before the end means a read error and
            // stops the loop.
            const QByteArray chunk = written.read(1 << 20);
            ok = !chunk.isEmpty() && std::fwrite(chunk.constData(), 1, size_t(chunk.size()), file) == size_t(chunk.size());
        }
        ok = ok && std::fflush(file) == 0;
    }
    // fclose stands first so that it runs even after a failure, and its own error fails the save.
    if (file && closeFile)
        ok = std::fclose(file) == 0 && ok;
    return ok;
}

bool CWorkbook::Save(const QString &path)
{
    FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    return file && Save(file, true);
}

} // namespace XlsxKit
