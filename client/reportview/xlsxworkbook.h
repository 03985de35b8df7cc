#pragma once
#include "xlsxstylelist.h"
#include "xlsxworksheet.h"

#include <QString>
#include <QTemporaryDir>
#include <QVector>

#include <cstdio>
#include <memory>

struct lxw_workbook;
struct lxw_format;

namespace XlsxKit {

// A workbook written with libxlsxwriter into a file of its own first; Save
// then copies it where it belongs.
class CWorkbook
{
public:
    explicit CWorkbook(const QString &author = QString());
    ~CWorkbook();
    CWorkbook(const CWorkbook &) = delete;
    CWorkbook &operator=(const CWorkbook &) = delete;

    // A sheet with a title and column widths; a title the writer refuses
    // gives a sheet of the default name. Null when no sheet can be made.
    CWorksheet *CreateSheet(const QString &title, const QVector<ColumnWidth> &widths = {});
    StyleList &styleList() { return m_styles; }

    // Writes the workbook into an open file; the file is closed when
    // closeFile is true, whether the save succeeds or not.
    bool Save(FILE *file, bool closeFile = true);
    bool Save(const QString &path);

    // The writer's format of a style index; null for the default style.
    lxw_format *format(size_t style);

private:
    bool finish();

    QTemporaryDir m_dir;
    QString m_path;
    lxw_workbook *m_book = nullptr;
    bool m_closed = false;
    StyleList m_styles;
    QVector<lxw_format *> m_formats;
    std::vector<std::unique_ptr<CWorksheet>> m_sheets;
};

} // namespace XlsxKit
