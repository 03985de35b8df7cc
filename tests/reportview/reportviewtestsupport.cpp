/*
 * Builds report engines from JSON documents and turns the outcome into things a test can compare:
 * the laid-out blocks as short strings, a single row, or an exported workbook read back as JSON.
 * build does its work synchronously, so layout and row can be used on its engine right away. The
 * row pointer is borrowed from the engine's map, so the engine has to outlive it.
 */
#include "reportviewtestsupport.h"

#include "creportbackend.h"
#include "creportchartindex.h"
#include "creportdataitem.h"
#include "creportrowindex.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QtTest>

namespace ReportViewTest {

QString toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished is false as well when the program cannot start, so a missing tool and a
    // failing one both give the empty string.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QJsonObject readBack(const QString &file)
{
    const QString script = QFINDTESTDATA("xlsx_readback.py");
    // Debian's interpreter, which has python3-openpyxl.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                            : QStringLiteral("python3");
    const QString output = toolOutput(python, { script, file });
    // Output that is empty or no JSON ends as an empty object, so a failure of the tool shows as
    // missing keys.
    return QJsonDocument::fromJson(output.toUtf8()).object();
}


std::unique_ptr<CReportBackend> build(const QByteArray &document)
{
    auto engine = std::make_unique<CReportBackend>();
    engine->setSource(document);
    // Called directly, once setSource has handed over the document.
    engine->started();
    return engine;
}

QStringList layout(const CReportBackend &engine)
{
    QStringList blocks;
    const QMap<double, CReportMapIndex *> &map = engine.map();
    // QMap iterates by ascending key, which gives the blocks from top to bottom.
    for (const CReportMapIndex *block : map) {
        switch (block->type()) {
        case CReportMapIndex::Title:
            blocks << QStringLiteral("T");
            break;
        case CReportMapIndex::Chart:
            blocks << QStringLiteral("C%1").arg(static_cast<const CReportChartIndex *>(block)->chartType());
            break;
        case CReportMapIndex::Header:
            blocks << QStringLiteral("H");
            break;
        case CReportMapIndex::Result:
            blocks << QStringLiteral("S");
            break;
        // Whatever has no case above is cast to a row, so a new kind of block needs its own case.
        default: {
            const auto *row = static_cast<const CReportRowIndex *>(block);
            const QList<CReportDataItem *> cells = row->cells();
            blocks << QStringLiteral("%1%2 %3")
                          .arg(row->isGroup() ? QLatin1Char('G') : QLatin1Char('R'))
                          .arg(row->level())
                          .arg(cells.isEmpty() ? QString() : cells.first()->text());
        }
        }
    }
    return blocks;
}

CReportRowIndex *row(const CReportBackend &engine, int level, const QString &text)
{
    const QMap<double, CReportMapIndex *> &map = engine.map();
    for (CReportMapIndex *block : map) {
        if (block->type() != CReportMapIndex::GroupRow && block->type() != CReportMapIndex::RecordRow)
            continue;
        auto *candidate = static_cast<CReportRowIndex *>(block);
        // The first match wins: d1 stands under both B and A, and the upper one is returned.
        if (candidate->level() == level && !candidate->cells().isEmpty()
            && candidate->cells().first()->text() == text)
            return candidate;
    }
    return nullptr;
}

QByteArray gatesDocument(int levels, bool sortedIndicator, const QByteArray &charts)
{
    QByteArray groups;
    if (levels > 0)
        groups += R"({"group":0,"field":0,"aggregators":[{"field":3,"method":1}]})";
    // The leading comma is right because levels above 1 have added the first group already.
    if (levels > 1)
        groups += R"(,{"group":1,"field":1,"aggregators":[{"field":3,"method":1}]})";
    // charts goes in verbatim and has to be a JSON array. By hand, B sums to 10, A to 6 and C to
    // 5, and the total is 21.
    return R"({"caption":"Passes by zone","filter":{"Period":"December"},
        "fields":[{"field":0,"name":"Zone","width":100},{"field":1,"name":"Door","width":90},
                  {"field":2,"name":"Person","width":120}],
        "indicators":[{"field":3,"name":"Passes","result":"passes","fieldType":1,"valueType":3,"width":80)"
        + QByteArray(sortedIndicator ? R"(,"sortment":true,"sortOrder":0)" : "") + R"(}],
        "groups":[)"
        + groups + R"(],
        "results":[{"field":3,"method":1}],
        "charts":)"
        + charts + R"(,
        "values":[["B","d2","p1",7],["A","d1","p2",2],["B","d1","p3",3],["A","d1","p4",4],["C","d3","p5",5]]})";
}

FixedBlock::FixedBlock(IndexType type, double height)
    : CReportMapIndex(type, 0)
{
    m_height = height;
}

} // namespace ReportViewTest
