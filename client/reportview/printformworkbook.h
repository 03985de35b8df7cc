#pragma once
#include "xlsxworkbook.h"

#include <QJsonObject>
#include <QString>

// The workbooks of the monthly work-time forms: the unified form T-13 and
// the form 0504421, both on one sheet "T-13", written from a timesheet
// document (period and one record per employee).
namespace PrintformWorkbook {

enum Form { FormT13 = 0, Form0504421 = 1 };

// T-13 only for the "type" "T13"; every other document is a 0504421 form.
int formKind(const QJsonObject &root);
QVector<XlsxKit::ColumnWidth> columnWidths(int form);

// The organisation's OKPO code printed in both headings: the key
// "Timesheet/okpo" of the client's system-scope settings.
QString okpoCode();
void setOkpoCode(const QString &code);

// Writes the workbook of the document to the path exactly as given; false
// when the file cannot be written.
bool write(const QJsonObject &root, const QString &fileName);

} // namespace PrintformWorkbook

// The three steps of a form and the run of empty cells; the counter holds
// the rows written so far and grows by the rows each step writes.
int XLSXDrawHeader(int form, XlsxKit::CWorkbook *book, XlsxKit::CWorksheet *sheet, int *row, const QJsonObject &root);
int XLSXDrawBody(int form, XlsxKit::CWorkbook *book, XlsxKit::CWorksheet *sheet, int *row, const QJsonObject &root);
int XLSXDrawFooter(int form, XlsxKit::CWorkbook *book, XlsxKit::CWorksheet *sheet, int *row);
void DrawEmptyCells(XlsxKit::CWorksheet *sheet, int count, size_t style);
