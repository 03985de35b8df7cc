#pragma once
#include "creportmapindex.h"

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>

#include <memory>

class CReportBackend;
class CReportRowIndex;

namespace ReportViewTest {
// An engine that has built a document in the calling thread.
std::unique_ptr<CReportBackend> build(const QByteArray &document);

// The laid-out blocks top to bottom: "T" title, "C<type>" chart, "H" header,
// "G<level> <first cell>" group row, "R<level> <first cell>" record row,
// "S" totals.
QStringList layout(const CReportBackend &engine);

// The first laid-out row whose first cell shows text at a level.
CReportRowIndex *row(const CReportBackend &engine, int level, const QString &text);

// Zones B, A, C (in order of first appearance) over doors over persons,
// with the passes indicator summed by both levels and the totals:
//   B: d2 (p1, 7), d1 (p3, 3); A: d1 (p2, 2; p4, 4); C: d3 (p5, 5).
// levels 1 groups by the zone only; sortedIndicator sorts by passes.
QByteArray gatesDocument(int levels, bool sortedIndicator, const QByteArray &charts = "[]");

// A program's standard output, empty when it fails or takes over a minute.
QString toolOutput(const QString &program, const QStringList &arguments);
// A workbook as xlsx_readback.py reads it back with openpyxl.
QJsonObject readBack(const QString &file);

// A block of a fixed kind and height, for the layout.
class FixedBlock : public CReportMapIndex
{
public:
    FixedBlock(IndexType type, double height);
    void setY(double y) override { m_y = y; }
    void init() override { }
    void paint(QPainter *, double) override { }
    void print(QPainter *, double) override { }
    void exportXlsx(XlsxKit::CWorkbook *, XlsxKit::CWorksheet *, int *) override { }
};
} // namespace ReportViewTest
