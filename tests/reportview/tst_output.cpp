// The report's output: the page loop into PDF files read back with the
// poppler tools, and the workbook read back with openpyxl.
#include "creportbackend.h"
#include "filepicker.h"
#include "creportfield.h"
#include "creportmapindex.h"
#include "creportrowindex.h"
#include "creportsettings.h"
#include "reportfixture.h"
#include "reportviewtestsupport.h"
#include "xlsxworkbook.h"

#include <QBuffer>
#include <QImage>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace ReportViewTest;

namespace {
// Takes the page count from pdfinfo, so that the file is judged by another program. Without a
// "Pages:" line in its output the result is -1, which no expected page count equals.
int pdfPages(const QString &file)
{
    const QString info = toolOutput(QStringLiteral("pdfinfo"), { file });
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The header setting is changed by replacing text in the finished document. That works only if the
// fixture writes exactly these characters; otherwise nothing is replaced, and the check of
// fixHeader in the PDF test notices it.
QByteArray fixtureDocument(int rows, bool fixed)
{
    ReportFixtureOptions options;
    options.rows = rows;
    options.levels = 2;
    QByteArray document = ReportFixture::document(options);
    if (!fixed)
        document.replace(R"("fixHeader":true)", R"("fixHeader":false)");
    return document;
}

// Three levels (zone, door, person) over two plain columns and one indicator.
QByteArray zonesDocument(const QByteArray &caption)
{
    // The caption is put into the JSON as it stands, so it must not contain quotes or backslashes.
    // Since the first three columns are grouped, Note, Card and Passes remain as sheet columns.
    // Zone B adds up to 10, zone A to 2, the whole report to 12.
    return R"({"caption":")" + caption + R"(","filter":{"Period":"December"},
        "fields":[{"field":0,"name":"Zone","width":100},{"field":1,"name":"Door","width":90},
                  {"field":2,"name":"Person","width":120},{"field":3,"name":"Note","width":60},
                  {"field":4,"name":"Card","width":72}],
        "indicators":[{"field":5,"name":"Passes","result":"passes","fieldType":1,"valueType":3,"width":80}],
        "groups":[{"group":0,"field":0,"aggregators":[{"field":5,"method":1}]},
                  {"group":1,"field":1,"aggregators":[{"field":5,"method":1}]},
                  {"group":2,"field":2,"aggregators":[{"field":5,"method":1}]}],
        "results":[{"field":5,"method":1}],
        "values":[["B","d2","p1","n1","c1",7],["A","d1","p2","n2","c2",2],["B","d1","p3","n3","c3",3]]})";
}

// Every column is grouped: no plain column is left.
QByteArray allGroupedDocument()
{
    return R"({"caption":"Grouped","fields":[{"field":0,"name":"Zone","width":100}],
        "indicators":[{"field":1,"name":"Passes","fieldType":1,"valueType":3,"width":80}],
        "groups":[{"group":0,"field":0,"aggregators":[{"field":1,"method":1}]}],
        "results":[{"field":1,"method":1}],"values":[["A",1],["B",2]]})";
}

// Finds the first row of the sheet whose first cell equals the text, whatever kind of row it is.
// An empty object means there is none, and the tests use that to show that hidden rows were not
// written.
QJsonObject rowStarting(const QJsonObject &book, const QString &first)
{
    for (const QJsonValue &row : book.value("rows").toArray()) {
        if (row.toObject().value("values").toArray().at(0).toString() == first)
            return row.toObject();
    }
    return QJsonObject();
}

// The name that the replacement for the file dialog hands out. It keeps its value between tests,
// so a test that exports through the dialog has to set it first.
QString gPickedName;
// The filter of the latest request, which shows that the dialog was asked for the right kind of
// file.
QString gAskedFilter;
// Stands in for the file dialog and answers at once, so that the exports run without a user. An
// empty name means the dialog was cancelled.
QString pickName(const QString &caption, const QString &start, const QString &filter)
{
    Q_UNUSED(caption)
    Q_UNUSED(start)
    gAskedFilter = filter;
    return gPickedName;
}
} // namespace

// The exports are tested through their files: each is written to a temporary folder and read back
// by a separate tool, or the engine's return value and messages are checked where writing fails.
// The helpers for names and widths are tested directly with tables.
class TestReportOutput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void printableWidth_data();
    void printableWidth();
    void pdfPagesWithAndWithoutFixedHeader_data();
    void pdfPagesWithAndWithoutFixedHeader();
    void pdfNameKeepsNoSuffix();
    void sheetTitle_data();
    void sheetTitle();
    void xlsxFileName_data();
    void xlsxFileName();
    void workbookReadBack();
    void workbookOfTitlesTheWriterRefuses_data();
    void workbookOfTitlesTheWriterRefuses();
    void workbookWithoutPlainColumns();
    void workbookColumnWidthsNeverNegative();
    void workbookCutAtTheLastColumnSaysSo();
    void officeOpensTheWorkbookWithoutRepair();
    void kitStylesCellsAndImages();
    void unopenableFileWritesNothing();

private:
    // Removes the folder with its files when the test object goes, so file names have to be unique
    // within this class but need no cleaning up.
    QTemporaryDir m_dir;
};

// Qt Test runs this before the other tests and skips them if it fails, so they may rely on the
// folder and on the replaced dialog.
void TestReportOutput::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The lambda drops the mode, so opening and saving get the same answer.
    FilePicker::setPicker([](FilePicker::Mode, const QString &caption, const QString &start, const QString &filter) {
        return pickName(caption, start, filter);
    });
}

void TestReportOutput::cleanupTestCase()
{
    // The picker is set through a static function and would outlast this object, so it is taken
    // back for whatever runs next.
    FilePicker::setPicker(nullptr);
}

// The printable width is the largest multiple of 21 that fits the page: 1000 holds 47 steps and
// gives 987, 8976 holds 427 and gives 8967. An exact multiple is kept, and a page narrower than
// one step gives 0.
void TestReportOutput::printableWidth_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("printable");
    QTest::newRow("1000") << 1000 << 987;
    QTest::newRow("exact") << 21 * 40 << 21 * 40;
    QTest::newRow("below one step") << 20 << 0;
    QTest::newRow("A4 at 1200 dpi") << 8976 << 8967;
}

void TestReportOutput::printableWidth()
{
    QFETCH(int, page);
    QFETCH(int, printable);
    QCOMPARE(CReportBackend::printableWidth(page), printable);
}

void TestReportOutput::pdfPagesWithAndWithoutFixedHeader_data()
{
    QTest::addColumn<bool>("fixed");
    QTest::newRow("fixed header") << true;
    QTest::newRow("no fixed header") << false;
}

// Exports the same 400 rows with and without a fixed header and counts the pages that show the
// column header. The engine's own page count must agree with pdfinfo and with the number of text
// pages.
void TestReportOutput::pdfPagesWithAndWithoutFixedHeader()
{
    QFETCH(bool, fixed);
    const auto engine = build(fixtureDocument(400, fixed));
    QCOMPARE(engine->fixHeader(), fixed);
    const QString file = m_dir.filePath(fixed ? "fixed.pdf" : "plain.pdf");
    const int pages = engine->exportPdfTo(file);
    // On a single page both settings would look the same, so the report has to run over several.
    QVERIFY(pages > 2);
    QCOMPARE(pdfPages(file), pages);

    // The name of an indicator stands in the column header, so finding it in a page's text shows
    // that the header was printed there.
    const QString indicator = engine->settings()->indicators().first()->name();
    // The dash makes pdftotext write to its standard output, where a form feed closes each page.
    // Empty parts are dropped because the last form feed would otherwise count as one more page.
    const QStringList texts = toolOutput(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), file,
                                                                        QStringLiteral("-") })
                                  .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(texts.size(), pages);
    int withHeader = 0;
    for (const QString &page : texts)
        withHeader += page.contains(indicator) ? 1 : 0;
    // Without a fixed header only the first page holds the column header.
    QCOMPARE(withHeader, fixed ? pages : 1);

    // Writes pictures of the first two pages for looking at, into the folder named by the
    // environment variable or else the temporary one. No check depends on them.
    if (fixed) {
        const QString out = qEnvironmentVariable("TESSARIN_TEST_OUTPUT", m_dir.path());
        QDir().mkpath(out);
        QProcess::execute(QStringLiteral("pdftoppm"), { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                          QStringLiteral("2"), file, out + QStringLiteral("/report-pdf") });
    }
}

// The PDF goes to exactly the name that was picked, without a suffix being added, unlike the
// workbook export.
void TestReportOutput::pdfNameKeepsNoSuffix()
{
    const auto engine = build(gatesDocument(2, false));
    gPickedName = m_dir.filePath("passes-report");
    engine->exportPdf();
    QCOMPARE(gAskedFilter, QStringLiteral("*.pdf"));
    QVERIFY(QFile::exists(gPickedName));
    QVERIFY(pdfPages(gPickedName) >= 1);
    // A cancelled dialog writes nothing.
    gPickedName.clear();
    engine->exportPdf();
    engine->exportXlsx();
}

// The steps work together: forbidden characters become underscores, the title is cut to the 31
// characters a sheet name may have, apostrophes at the ends go, and an empty remainder becomes
// "Report".
void TestReportOutput::sheetTitle_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    // Seven characters are replaced one for one, so the length stays the same; the space is
    // allowed and stays.
    QTest::newRow("forbidden characters") << "a*b/c:d?e[f\\g]h i" << "a_b_c_d_e_f_g_h i";
    QTest::newRow("40 characters") << QString(40, QLatin1Char('x')) << QString(31, QLatin1Char('x'));
    // The caption has 32 characters, so the cut removes the z and leaves the underscore that took
    // the place of the slash.
    QTest::newRow("cut after replacing") << QString(30, QLatin1Char('y')) + "/z" << QString(30, QLatin1Char('y')) + "_";
    QTest::newRow("empty") << "" << "Report";
    QTest::newRow("apostrophes") << "'x'" << "x";
    QTest::newRow("inner apostrophe stays") << "Anna's doors" << "Anna's doors";
    // Nothing is left after the apostrophes are gone, so the test for an empty title has to come
    // after that step.
    QTest::newRow("only apostrophes") << "'''" << "Report";
}

void TestReportOutput::sheetTitle()
{
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QCOMPARE(CReportBackend::sheetTitle(caption), title);
}

// The suffix is compared with its case: ".XLSX" does not count as present and gets ".xlsx" added.
void TestReportOutput::xlsxFileName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("suffix") << "/tmp/r.xlsx" << "/tmp/r.xlsx";
    QTest::newRow("capitals") << "/tmp/r.XLSX" << "/tmp/r.XLSX.xlsx";
    QTest::newRow("none") << "/tmp/r" << "/tmp/r.xlsx";
}

void TestReportOutput::xlsxFileName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(CReportBackend::xlsxFileName(chosen), written);
}

// Exports a report with one closed zone through the dialog and checks the sheet in full: title,
// column widths, header, colours, values and merged cells. Body rows are looked up by their first
// cell, header and totals by position.
void TestReportOutput::workbookReadBack()
{
    const auto engine = build(zonesDocument("Zones: north/south"));
    // Zone A collapsed: its door and its person are not shown, so not written.
    CReportRowIndex *zoneA = row(*engine, 0, QStringLiteral("A"));
    QVERIFY(zoneA);
    // The flag is set on the row and the engine is told afterwards; the export then has to follow
    // what is visible.
    zoneA->setCollapsed(true);
    engine->collapsed(zoneA);

    // The capital suffix makes the export add its own, so the file to read is "zones.XLSX.xlsx".
    gPickedName = m_dir.filePath("zones.XLSX");
    engine->exportXlsx();
    QCOMPARE(gAskedFilter, QStringLiteral("*.xlsx"));
    const QString file = gPickedName + QStringLiteral(".xlsx");
    QVERIFY(QFile::exists(file));
    const QJsonObject book = readBack(file);
    QVERIFY2(!book.isEmpty(), "openpyxl reads the workbook");

    QCOMPARE(book.value("titles").toArray().at(0).toString(), QStringLiteral("Zones_ north_south"));

    // One entry per column, each for that column alone: Note, Card, Passes.
    const QJsonArray cols = book.value("cols").toArray();
    QCOMPARE(cols.size(), 3);
    // A sheet column is a sixth of the report's width: 60 gives 10, 72 gives 12 and 80 about 13.3.
    const double widths[] = { 60 / 6.0, 72 / 6.0, 80 / 6.0 };
    for (int k = 0; k < 3; ++k) {
        const QJsonArray col = cols.at(k).toArray();
        // The first and last column of an entry are the same, counted from 1. A wider range would
        // give its width to neighbouring columns as well.
        QCOMPARE(col.at(0).toInt(), k + 1);
        QCOMPARE(col.at(1).toInt(), k + 1);
        // The writer stores the width with its cell padding, under one character more.
        QVERIFY2(col.at(2).toDouble() >= widths[k] && col.at(2).toDouble() < widths[k] + 1,
            qPrintable(QString::number(col.at(2).toDouble())));
    }

    // Rows: caption, filter line, three group bands and the column row, then
    // B, d1 (p3, n3), d2 (p1, n1) in walk order, zone A alone, the totals.
    const QJsonArray rows = book.value("rows").toArray();
    QCOMPARE(rows.at(0).toObject().value("values").toArray().at(0).toString(), QStringLiteral("Zones: north/south"));
    QVERIFY(rows.at(0).toObject().value("bold").toBool());
    QCOMPARE(rows.at(1).toObject().value("values").toArray().at(1).toString(), QStringLiteral("December"));
    QCOMPARE(rows.at(2).toObject().value("values").toArray().at(0).toString(), QStringLiteral("Zone"));
    QCOMPARE(rows.at(2).toObject().value("values").toArray().at(2).toString(), QStringLiteral("Passes"));
    QCOMPARE(rows.at(3).toObject().value("values").toArray().at(0).toString(), QStringLiteral("Door"));
    QCOMPARE(rows.at(4).toObject().value("values").toArray().at(0).toString(), QStringLiteral("Person"));
    QCOMPARE(rows.at(5).toObject().value("values").toArray().at(0).toString(), QStringLiteral("Note"));
    QCOMPARE(rows.at(5).toObject().value("values").toArray().at(1).toString(), QStringLiteral("Card"));
    // Colours are read back with the opacity first, so FF in front means fully opaque.
    QCOMPARE(rows.at(2).toObject().value("fill").toString(), QStringLiteral("FFE3E6ED"));

    // The fill becomes lighter with each level, from the zone over the door to the person, and
    // ends in plain white for a record.
    QCOMPARE(rowStarting(book, "B").value("fill").toString(), QStringLiteral("FFF5F6F9"));
    QCOMPARE(rowStarting(book, "d2").value("fill").toString(), QStringLiteral("FFF8F9FB"));
    QCOMPARE(rowStarting(book, "p1").value("fill").toString(), QStringLiteral("FFFAFAFC"));
    QVERIFY(rowStarting(book, "p1").value("bold").toBool());
    const QJsonObject record = rowStarting(book, "n1");
    QCOMPARE(record.value("fill").toString(), QStringLiteral("FFFFFFFF"));
    QVERIFY(!record.value("bold").toBool());
    QCOMPARE(record.value("values").toArray().at(2).toString(), QStringLiteral("7"));
    // The group row carries the sum of its records: 7 and 3 make 10.
    QCOMPARE(rowStarting(book, "B").value("values").toArray().at(2).toString(), QStringLiteral("10"));
    // The closed zone keeps its own row, while the person and the record below it are missing from
    // the sheet.
    QVERIFY(!rowStarting(book, "A").isEmpty());
    QVERIFY(rowStarting(book, "p2").isEmpty());
    QVERIFY(rowStarting(book, "n2").isEmpty());
    const QJsonObject totals = rows.last().toObject();
    // The total still includes the 2 passes of zone A: closing a group hides its rows but does not
    // change the sums.
    QCOMPARE(totals.value("values").toArray().at(2).toString(), QStringLiteral("12"));

    // Header bands and the indicator over the whole header; group rows and
    // totals over the plain columns; nothing of one cell, nothing overlapping.
    QStringList merges;
    for (const QJsonValue &merge : book.value("merges").toArray())
        merges << merge.toString();
    const int last = rows.size();
    // The header takes rows 3 to 6, three group bands and the row of the plain columns, so the
    // indicator spans C3:C6. The totals are the last row.
    QStringList expected = { "A3:B3", "A4:B4", "A5:B5", "C3:C6", QStringLiteral("A%1:B%1").arg(last) };
    // Sheet rows count from 1 and the array from 0, hence r - 1. Row 7 is the first below the
    // header, and the last row is left out because the totals are already in the list.
    for (int r = 7; r < last; ++r) {
        const QString first = rows.at(r - 1).toObject().value("values").toArray().at(0).toString();
        // Records begin with a note such as n1 and keep their cells apart; any other row here is a
        // group row and spans the plain columns.
        if (!first.startsWith(QLatin1Char('n')))
            expected << QStringLiteral("A%1:B%1").arg(r);
    }
    // The order of the merged ranges in the file does not matter, so both lists are sorted in the
    // same way before they are compared.
    expected.sort();
    merges.sort();
    QCOMPARE(merges, expected);
}

void TestReportOutput::workbookOfTitlesTheWriterRefuses_data()
{
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<QString>("title");
    QTest::newRow("apostrophes") << QByteArray("'x'") << "x";
    QTest::newRow("empty") << QByteArray() << "Report";
    QTest::newRow("long") << QByteArray(40, 'k') << QString(31, QLatin1Char('k'));
}

// Goes through a real export, so the cleaned title has to be accepted by the workbook writer and
// arrive in the file, not just come out of sheetTitle.
void TestReportOutput::workbookOfTitlesTheWriterRefuses()
{
    QFETCH(QByteArray, caption);
    QFETCH(QString, title);
    const auto engine = build(zonesDocument(caption));
    // The name of the data row is part of the file name, so the cases do not overwrite each other.
    const QString file = m_dir.filePath(QStringLiteral("title-%1.xlsx").arg(QTest::currentDataTag()));
    QVERIFY(engine->exportXlsxTo(file));
    // Comparing the whole array also shows that the workbook has exactly one sheet.
    QCOMPARE(readBack(file).value("titles").toArray(), QJsonArray({ title }));
}

// With the one field grouped there are no plain columns to merge over, yet column A still has to
// hold the group's name and labels, and the indicator moves to column B.
void TestReportOutput::workbookWithoutPlainColumns()
{
    const auto engine = build(allGroupedDocument());
    // The settings list the fields that are left over after grouping, which is why the list is
    // empty although the document has a field.
    QVERIFY(engine->settings()->fields().isEmpty());
    const QString file = m_dir.filePath("grouped.xlsx");
    QVERIFY(engine->exportXlsxTo(file));
    const QJsonObject book = readBack(file);
    QVERIFY(!book.isEmpty());
    // Only the indicator spans the header's two rows; nothing over the missing plain columns.
    QCOMPARE(book.value("merges").toArray(), QJsonArray({ QStringLiteral("B2:B3") }));
    // Header: the band's name, then the indicator's; the rows their texts.
    const QJsonArray header = book.value("rows").toArray().at(1).toObject().value("values").toArray();
    QCOMPARE(header.at(0).toString(), QStringLiteral("Zone"));
    QCOMPARE(header.at(1).toString(), QStringLiteral("Passes"));
    QCOMPARE(rowStarting(book, "B").value("values").toArray().at(1).toString(), QStringLiteral("2"));
}

// Widths of -101 and -30 come straight from the document. They must not reach the file as negative
// numbers, nor disturb the ordinary column between them.
void TestReportOutput::workbookColumnWidthsNeverNegative()
{
    const QByteArray document = R"({"caption":"Widths",
        "fields":[{"field":0,"name":"Narrow","width":-101},{"field":1,"name":"Plain","width":60}],
        "indicators":[{"field":2,"name":"Passes","fieldType":1,"valueType":3,"width":-30}],
        "values":[["a","b",1]]})";
    const auto engine = build(document);
    const QString file = m_dir.filePath("widths.xlsx");
    QVERIFY(engine->exportXlsxTo(file));
    const QJsonObject book = readBack(file);
    const QJsonArray cols = book.value("cols").toArray();
    QVERIFY(!cols.isEmpty());
    for (const QJsonValue &col : cols)
        QVERIFY2(col.toArray().at(2).toDouble() >= 0, qPrintable(QString::number(col.toArray().at(2).toDouble())));
    // The plain column keeps its own width (60 / 6 and the writer's padding).
    bool plain = false;
    // Finds the entry that begins at column 2. The flag stays false if there is none, so a missing
    // entry fails as well as a wrong width.
    for (const QJsonValue &col : cols) {
        if (col.toArray().at(0).toInt() == 2)
            plain = col.toArray().at(2).toDouble() >= 10 && col.toArray().at(2).toDouble() < 11;
    }
    QVERIFY(plain);
    // The cells are all there.
    QCOMPARE(rowStarting(book, "a").value("values").toArray(), QJsonArray({ "a", "b", "1" }));
}

// A sheet that is too narrow for the report is still written, but the export reports failure, so
// the user learns that 616 of the 17,000 columns are missing.
void TestReportOutput::workbookCutAtTheLastColumnSaysSo()
{
    // 17,000 plain columns, one record: the sheet holds 16,384 (A to XFD).
    const int columns = 17000;
    QByteArray fields;
    QByteArray values;
    for (int i = 0; i < columns; ++i) {
        fields += (i ? "," : "") + QByteArray(R"({"field":)") + QByteArray::number(i) + R"(,"name":"c)"
            + QByteArray::number(i) + R"(","width":30})";
        values += (i ? "," : "") + QByteArray("\"v") + QByteArray::number(i) + "\"";
    }
    const auto engine = build(R"({"caption":"Wide","fields":[)" + fields + R"(],"values":[[)" + values + "]]}");
    QSignalSpy error(engine.get(), &CReportBackend::error);
    const QString file = m_dir.filePath("wide.xlsx");
    // The expected warning has to be announced before the export. Qt Test then also fails the test
    // if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cut at column XFD")));
    // False here does not mean that there is no file: it exists and is read back below.
    QVERIFY(!engine->exportXlsxTo(file));
    QCOMPARE(error.count(), 1);
    // The message names the number of columns the report has and the last column a sheet offers.
    QVERIFY2(error.at(0).at(1).toString().contains(QStringLiteral("17000")), qPrintable(error.at(0).at(1).toString()));
    QVERIFY(error.at(0).at(1).toString().contains(QStringLiteral("XFD")));
    // What fits is written: the record up to its 16,384th value.
    const QJsonArray record = rowStarting(readBack(file), "v0").value("values").toArray();
    QCOMPARE(record.size(), 16384);
    // Values count from 0, so the 16,384th is v16383.
    QCOMPARE(record.last().toString(), QStringLiteral("v16383"));
}

// A second reader besides openpyxl: LibreOffice has to load the workbook and convert it. The test
// is skipped where the program is not installed.
void TestReportOutput::officeOpensTheWorkbookWithoutRepair()
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        QSKIP("libreoffice-calc-nogui is not installed");
    const auto engine = build(zonesDocument("Zones"));
    const QString file = m_dir.filePath("office.xlsx");
    QVERIFY(engine->exportXlsxTo(file));
    QProcess process;
    // Converting to CSV makes the program read the whole file without a window. It names the
    // result after the workbook, so office.csv appears in the same folder.
    process.start(office, { QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("csv"),
                              QStringLiteral("--outdir"), m_dir.path(), file });
    QVERIFY(process.waitForFinished(120000));
    const QString messages = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    QCOMPARE(process.exitCode(), 0);
    // Both output streams are searched in any case of letters, because an exit code of 0 alone
    // does not show that the file was read without complaint.
    QVERIFY2(!messages.contains(QStringLiteral("repair"), Qt::CaseInsensitive), qPrintable(messages));
    QVERIFY(QFile::exists(m_dir.filePath("office.csv")));
}

// Uses the workbook writer directly, without a report: shared styles, text outside Latin, a
// number, an image and the rule that a workbook is saved once.
void TestReportOutput::kitStylesCellsAndImages()
{
    XlsxKit::CWorkbook book;
    XlsxKit::Style bold;
    bold.bold = true;
    bold.fillColor = QStringLiteral("ff102030");
    // Index 0 belongs to the default style, so the first style added gets 1. Adding an equal one
    // returns the same index and does not grow the list.
    const size_t first = book.styleList().Add(bold);
    QCOMPARE(first, size_t(1));
    // An equal style is the same format.
    QCOMPARE(book.styleList().Add(bold), first);
    QCOMPARE(book.styleList().Add(XlsxKit::Style()), size_t(0));
    XlsxKit::CWorksheet *sheet = book.CreateSheet(QStringLiteral("Kit"), { { 0, 0, 20 } });
    QVERIFY(sheet);
    sheet->BeginRow(30);
    sheet->AddCell(QStringLiteral("Сумма"), first);
    // No style is given here, unlike for the text cell before it. The value is a number and is
    // read back as "42".
    sheet->AddCell(qint64(42));
    sheet->EndRow();
    sheet->AddRowFooter(12);
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The image is handed over as the bytes of a PNG file. save() opens the buffer itself, and the
    // bytes end up in png.
    QByteArray png;
    QBuffer buffer(&png);
    picture.save(&buffer, "PNG");
    // The picture's bytes have to be accepted here, and the reader must then count one image in
    // the saved file.
    QVERIFY(sheet->AddImage(png, { 0, 3, 0, 0 }, { 2, 8, 0, 0 }));
    const QString file = m_dir.filePath("kit.xlsx");
    QVERIFY(book.Save(file));
    // Saved once: a second save has nothing to write.
    QVERIFY(!book.Save(m_dir.filePath("again.xlsx")));

    const QJsonObject read = readBack(file);
    QCOMPARE(read.value("images").toInt(), 1);
    const QJsonObject row = read.value("rows").toArray().at(0).toObject();
    QCOMPARE(row.value("values").toArray().at(0).toString(), QStringLiteral("Сумма"));
    QCOMPARE(row.value("values").toArray().at(1).toString(), QStringLiteral("42"));
    // The colour was given in lower case and is read back in upper case, so the comparison uses
    // the form in the file.
    QCOMPARE(row.value("fill").toString(), QStringLiteral("FF102030"));
    QVERIFY(row.value("bold").toBool());
}

// The folder does not exist and the export must not create it: it warns, returns false and leaves
// no file.
void TestReportOutput::unopenableFileWritesNothing()
{
    const auto engine = build(zonesDocument("Zones"));
    const QString file = m_dir.filePath("missing-folder/zones.xlsx");
    // A text given to ignoreMessage has to match the warning completely, so the path is part of
    // it.
    QTest::ignoreMessage(QtWarningMsg,
        qPrintable(QString::fromUtf8("Не удалось открыть файл для записи: ") + file));
    QVERIFY(!engine->exportXlsxTo(file));
    QVERIFY(!QFile::exists(file));
}

// Runs this class like the runners of the other test classes; a result other than 0 means a
// failure.
int runOutputTests(int argc, char **argv)
{
    TestReportOutput test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_output.moc"
