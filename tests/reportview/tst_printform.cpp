// The print form browser: documents accepted or refused, the form's size,
// what it paints (probed in images) and its A4 pages read back with the
// poppler tools.
#include "celementsprintformbrowser.h"
#include "filepicker.h"
#include "printformworkbook.h"

#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QSettings>
#include <QtTest>

namespace {

// Gives the program's standard output, or an empty string when it does not start, runs past 60
// seconds or exits with a code other than 0. pageCount turns such an empty string into -1, so a
// tool that is not installed shows up as a failed page count.
QString tool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString json(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// "oy" is the height the section takes up in the form, separate from its own "height". A negative
// width or height leaves that key out of the object.
QJsonObject section(int oy, const QJsonArray &items = {}, int width = 600, int height = 200)
{
    QJsonObject section { { "type", "section" }, { "oy", oy }, { "items", items } };
    if (width >= 0)
        section.insert("width", width);
    if (height >= 0)
        section.insert("height", height);
    return section;
}

QString report(const QJsonArray &sections, int width = 600)
{
    return json({ { "type", "report" }, { "width", width }, { "items", sections } });
}

// The browser's screen paint on white (or the given colour).
QImage painted(CElementsPrintformBrowser &browser, int w = 600, int h = 200, QColor ground = Qt::white)
{
    // RGB32 has no alpha channel, so whatever the browser leaves unpainted keeps the ground colour
    // and can be probed.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    browser.paint(&painter);
    // The painter has to let go of the image before it is returned.
    painter.end();
    return image;
}

// The limit of 128 leaves out the light grey frame (200, 200, 200), so the probes see fills and
// text but no frames. Colours can count as dark too: pure red has a grey of 87 and pure blue one
// of 39.
bool dark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// Left-most column and top and bottom rows holding dark pixels; -1 without any.
QRect ink(const QImage &image)
{
    // Rows are scanned downwards, so "top" is set once and "bottom" is simply the last row with a
    // hit, while "left" and "right" need a minimum and a maximum. The corners are inclusive: dark
    // pixels in columns 3 to 5 give a width of 3. An image without dark pixels gives a null
    // rectangle.
    int left = -1, top = -1, right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!dark(image.pixel(x, y)))
                continue;
            left = left < 0 ? x : qMin(left, x);
            right = qMax(right, x);
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    return left < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Bands of rows with dark pixels, top to bottom.
int inkBands(const QImage &image)
{
    // A band is counted on the step from a light row to a dark one. Dark rows 2 to 5 and 9 to 12
    // give 2, and a band that touches the bottom edge is already counted.
    int bands = 0;
    bool inside = false;
    for (int y = 0; y < image.height(); ++y) {
        bool any = false;
        for (int x = 0; x < image.width() && !any; ++x)
            any = dark(image.pixel(x, y));
        if (any && !inside)
            ++bands;
        inside = any;
    }
    return bands;
}

// Reads the "Pages:" line of the pdfinfo output; -1 means that there was no such line.
int pageCount(const QString &info)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Takes the rest of the "Page size:" line, paper name included, such as "595 x 842 pts (A4)".
QString pdfSize(const QString &info)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Page size:\\s+([^\\n]+)")).match(info);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

// A timesheet document of n records holding every key of both forms, each
// value naming its key and record; record 2 has values that are no texts.
QJsonObject timesheet(const QJsonValue &type, int n)
{
    // With n = 0 the array stays empty but is still written, so the document has "records" in any
    // case.
    QJsonArray records;
    for (int k = 1; k <= n; ++k) {
        QJsonObject record;
        QStringList keys { "fio", "post", "days_first", "days_second", "days_all", "hours_first", "hours_second",
            "hours_all", "c01_15", "c16_31", "h01_15", "h16_31" };
        for (int day = 1; day <= 31; ++day)
            keys << QStringLiteral("c%1").arg(day) << QStringLiteral("h%1").arg(day);
        for (int a = 1; a <= 8; ++a)
            keys << QStringLiteral("abs%1_code").arg(a) << QStringLiteral("abs%1_val").arg(a);
        // Values look like "fio 1" or "c3 2", so a value in a wrong cell tells both the key and
        // the record it came from.
        for (const QString &key : qAsConst(keys))
            record.insert(key, QStringLiteral("%1 %2").arg(key).arg(k));
        // Record 2 covers null, a number, a bool, an object and an absent key. It exists from n =
        // 2 on, so the rows with fewer records test plain texts only.
        if (k == 2) {
            record.insert("fio", QJsonValue::Null);
            record.insert("c3", 8);
            record.insert("h1", true);
            record.insert("post", QJsonObject());
            record.remove("abs1_code");
        }
        records.append(record);
    }
    QJsonObject root { { "start", "01.03.2026" }, { "end", "31.03.2026" }, { "records", records } };
    // An undefined type leaves the key out, which is how the row without a type is made.
    if (!type.isUndefined())
        root.insert("type", type);
    return root;
}

// The check of a workbook against the forms' layout: "OK" or the differences.
QString checkWorkbook(const QString &book, const QString &document)
{
    // The system interpreter is preferred; otherwise python3 is looked up in the PATH.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                            : QStringLiteral("python3");
    QProcess process;
    // The last argument is the code that initTestCase gives to setOkpoCode, so the two literals
    // belong together.
    process.start(python, { QFINDTESTDATA("printform_check.py"), book, document, QStringLiteral("20417783") });
    // An interpreter that cannot be started ends here as well.
    if (!process.waitForFinished(120000))
        return QStringLiteral("timed out");
    // Error output is joined to the result, so a Python traceback appears in the failed comparison
    // instead of an empty string.
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed();
}

// What pickChosen answers, with an empty string standing for a cancelled dialog. It is shared by
// the tests and cleanup() does not reset it, so a test sets it before it exports through the
// picker.
QString chosen;
QString pickChosen(FilePicker::Mode, const QString &, const QString &, const QString &)
{
    return chosen;
}

} // namespace

// Qt Test runs the slots in the order of their declaration, with each "_data" slot supplying the
// rows of its namesake. The tests share one directory, and two of them count files in it by
// pattern: nothing else may leave names starting with "form" before pdfThroughPicker or names
// ending in ".xlsx" before workbookRefusedText.
class TestPrintform : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void sameTextOnlyRepaints();
    void formSize_data();
    void formSize();
    void refusedText();
    void otherTypeStoredNotPainted();
    void offsetCountsTwice();
    void slashBreaksRectangleTextOnly();
    void backgroundAndFrame();
    void unknownKindMovesCursor();
    void zeroWidthDrawsNothing();
    void fractionalNumbersReadAsZero();
    void deepBlocksPaint();
    void pdfPages_data();
    void pdfPages();
    void pdfThroughPicker();
    void workbook_data();
    void workbook();
    void workbookRefusedText();

private:
    // Removed together with its files when the test object is destroyed.
    QTemporaryDir dir;
};

void TestPrintform::initTestCase()
{
    // Points system-wide settings at the temporary directory, so the machine's own are not read.
    // It has to run before a QSettings object is created, as existing objects keep their path.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dir.path());
    PrintformWorkbook::setOkpoCode(QStringLiteral("20417783"));
    // A fixed default font, since several tests measure the pixels of painted text.
    QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    QVERIFY(dir.isValid());
}

void TestPrintform::cleanup()
{
    // Runs after each test function and each data row, so pickChosen does not stay installed for
    // the next one.
    FilePicker::setPicker(nullptr);
}

void TestPrintform::sameTextOnlyRepaints()
{
    CElementsPrintformBrowser browser;
    QSignalSpy data(&browser, &CElementsPrintformBrowser::dataChanged);
    QSignalSpy height(&browser, &CElementsPrintformBrowser::reportHeightChanged);
    const QString text = report({ section(300) });
    browser.setData(text);
    QCOMPARE(data.count(), 1);
    QCOMPARE(height.count(), 1);
    // Setting the same text again must send neither signal, so both counts stay at 1.
    browser.setData(text);
    QCOMPARE(data.count(), 1);
    QCOMPARE(height.count(), 1);
    QCOMPARE(browser.data(), text);
}

void TestPrintform::formSize_data()
{
    // The expected height is the sum of the sections' "oy" plus 1, as in 300 + 200 + 1 = 501. The
    // sections' own "height" of 200 does not enter into it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // This text has no width either, yet the result is 1300 and not the 1200 of the row "width
    // absent": without items the size is left alone.
    QTest::newRow("no items keeps the new browser's size")
        << QStringLiteral(R"({"type": "report", "items": []})") << 1300 << 1;
    QTest::newRow("two sections") << report({ section(300), section(200) }, 800) << 800 << 501;
    QTest::newRow("a non-section adds nothing")
        << report({ section(300), QJsonObject { { "type", "other" }, { "oy", 400 } } }, 800) << 800 << 301;
    QTest::newRow("width absent")
        << json({ { "type", "report" }, { "items", QJsonArray { section(50) } } }) << 1200 << 51;
    // A width of 0 is taken as given and does not fall back to 1200.
    QTest::newRow("width zero") << report({ section(50) }, 0) << 0 << 51;
}

void TestPrintform::formSize()
{
    QFETCH(QString, text);
    CElementsPrintformBrowser browser;
    QCOMPARE(browser.width(), 1300.0);
    QCOMPARE(browser.height(), 1.0);
    browser.setData(text);
    QTEST(int(browser.width()), "width");
    QTEST(int(browser.height()), "height");
    QTEST(browser.reportHeight(), "height");
}

void TestPrintform::refusedText()
{
    CElementsPrintformBrowser browser;
    const QString good = report({ section(300) }, 800);
    // Set before the spies exist, so that their counts cover just the two refused texts.
    browser.setData(good);
    QSignalSpy data(&browser, &CElementsPrintformBrowser::dataChanged);
    QSignalSpy height(&browser, &CElementsPrintformBrowser::reportHeightChanged);
    // First JSON that breaks off, then text that is no JSON at all. After both, the earlier text
    // and its size of 800 by 301 must still be there.
    browser.setData(QStringLiteral("{\"type\": \"report\", \"items\": ["));
    browser.setData(QStringLiteral("not json"));
    QCOMPARE(data.count(), 0);
    QCOMPARE(height.count(), 0);
    QCOMPARE(browser.data(), good);
    QCOMPARE(browser.reportHeight(), 301);
    QCOMPARE(browser.width(), 800.0);
}

void TestPrintform::otherTypeStoredNotPainted()
{
    // For a type other than "report" the text is kept and dataChanged is sent, but the size stays
    // that of a new browser. The black rectangle would show up in ink() if the items were painted.
    CElementsPrintformBrowser browser;
    const QJsonArray items { QJsonObject {
        { "type", "rectangle" }, { "width", 100 }, { "height", 50 }, { "background", "#000000" } } };
    const QString text = json({ { "type", "form" }, { "width", 500 }, { "items", QJsonArray { section(100, items) } } });
    QSignalSpy data(&browser, &CElementsPrintformBrowser::dataChanged);
    QSignalSpy height(&browser, &CElementsPrintformBrowser::reportHeightChanged);
    browser.setData(text);
    QCOMPARE(data.count(), 1);
    QCOMPARE(height.count(), 0);
    QCOMPARE(browser.data(), text);
    QCOMPARE(browser.width(), 1300.0);
    QCOMPARE(browser.height(), 1.0);
    QVERIFY(ink(painted(browser)).isNull());
}

void TestPrintform::offsetCountsTwice()
{
    CElementsPrintformBrowser browser;
    const QJsonArray items {
        QJsonObject { { "type", "text" }, { "x", 10 }, { "width", 200 }, { "height", 40 }, { "value", "HHHH" },
            { "size", 20 } },
        QJsonObject { { "type", "rectangle" }, { "x", 100 }, { "y", 30 }, { "width", 40 }, { "height", 20 },
            { "background", "#ff0000" } },
    };
    browser.setData(report({ section(200, items) }));
    const QImage image = painted(browser);
    image.save(dir.filePath("offset.png"));
    // The text from 2·10: "H" has a stem close to the left edge of its box.
    QRect text = ink(image.copy(0, 0, 150, 40));
    QVERIFY2(text.left() >= 20 && text.left() <= 23, qPrintable(QString::number(text.left())));
    // The rectangle's fill from 2·100 + 1, 2·30 + 1.
    QCOMPARE(QColor(image.pixel(202, 62)), QColor(Qt::red));
    // The frame runs from (200, 60) to (240, 80). The probes at x 198, y 58 and x 243 lie just
    // outside it, and (238, 78) lies inside the far corner, so position and size are both pinned
    // down.
    QCOMPARE(QColor(image.pixel(198, 62)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(202, 58)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(238, 78)), QColor(Qt::red));
    QCOMPARE(QColor(image.pixel(243, 62)), QColor(Qt::white));
}

void TestPrintform::slashBreaksRectangleTextOnly()
{
    CElementsPrintformBrowser browser;
    const QJsonArray items {
        QJsonObject { { "type", "rectangle" }, { "width", 200 }, { "height", 60 }, { "text", "alpha/omega" },
            { "ox", 0 }, { "oy", 0 } },
    };
    browser.setData(report({ section(100, items) }));
    // The frame is light grey, so only the text is dark.
    const QImage rectangle = painted(browser, 600, 100);
    // The letters of one line form an unbroken band of rows, so two bands mean that the slash
    // became a line break.
    QCOMPARE(inkBands(rectangle), 2);
    const QJsonArray textItems { QJsonObject {
        { "type", "text" }, { "width", 400 }, { "height", 60 }, { "value", "alpha/omega" } } };
    browser.setData(report({ section(100, textItems) }));
    const QImage text = painted(browser, 600, 100);
    QCOMPARE(inkBands(text), 1);
    // Unchanged, slash included: wider than either word alone.
    QVERIFY(ink(text).width() > ink(rectangle).width() * 3 / 2);
}

void TestPrintform::backgroundAndFrame()
{
    CElementsPrintformBrowser browser;
    const QJsonArray items {
        QJsonObject { { "type", "rectangle" }, { "width", 100 }, { "height", 50 }, { "background", "" }, { "ox", 150 } },
        QJsonObject { { "type", "rectangle" }, { "width", 100 }, { "height", 50 }, { "background", "#00ff00" } },
    };
    browser.setData(report({ section(100, items) }));
    // A blue ground tells an unfilled inside from one filled with white.
    const QImage image = painted(browser, 600, 100, Qt::blue);
    image.save(dir.filePath("background.png"));
    QCOMPARE(QColor(image.pixel(50, 25)), QColor(Qt::blue));   // transparent inside
    QCOMPARE(QColor(image.pixel(0, 25)), QColor(200, 200, 200)); // the frame
    // A width of 100 puts the right side of the frame at x 100, so the frame covers 101 columns, 0
    // to 100.
    QCOMPARE(QColor(image.pixel(100, 25)), QColor(200, 200, 200));
    // The second one, 150 further right and filled.
    QCOMPARE(QColor(image.pixel(200, 25)), QColor(Qt::green));
    QCOMPARE(QColor(image.pixel(150, 25)), QColor(200, 200, 200));
}

void TestPrintform::unknownKindMovesCursor()
{
    CElementsPrintformBrowser browser;
    const QJsonArray items {
        QJsonObject { { "type", "circle" }, { "width", 50 }, { "height", 50 }, { "background", "#000000" },
            { "ox", 100 }, { "oy", 20 } },
        QJsonObject { { "type", "rectangle" }, { "width", 40 }, { "height", 20 }, { "background", "#000000" } },
    };
    browser.setData(report({ section(100, items) }));
    const QImage image = painted(browser, 600, 100);
    // The circle is not painted, although it has a size and a background.
    QCOMPARE(QColor(image.pixel(10, 10)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(110, 30)), QColor(Qt::black));
    // Its "ox" and "oy" still move the next item to (100, 20). The frame there is light grey, so
    // the dark fill starts 1 further in, at (101, 21).
    QCOMPARE(ink(image).topLeft(), QPoint(101, 21));
}

void TestPrintform::zeroWidthDrawsNothing()
{
    CElementsPrintformBrowser browser;
    const QJsonArray items {
        QJsonObject { { "type", "rectangle" }, { "width", 0 }, { "height", 50 }, { "background", "#000000" },
            { "text", "x" } },
        QJsonObject { { "type", "line" }, { "width", 100 }, { "height", 0 } },
        QJsonObject { { "type", "block" }, { "items", QJsonArray() } },
    };
    browser.setData(report({ section(100, items) }));
    const QImage image = painted(browser, 600, 100, Qt::blue);
    // Every pixel is compared because ink() would not do here: the blue ground counts as dark, and
    // a stray light grey frame would go unnoticed.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(QColor(image.pixel(x, y)), QColor(Qt::blue));
    }
}

void TestPrintform::fractionalNumbersReadAsZero()
{
    CElementsPrintformBrowser browser;
    const QJsonArray items {
        QJsonObject { { "type", "rectangle" }, { "x", 10.5 }, { "y", "5" }, { "width", 40 }, { "height", 20 },
            { "background", "#000000" } },
    };
    browser.setData(json({ { "type", "report" }, { "width", 800.5 }, { "items", QJsonArray { section(100, items) } } }));
    // The fractional report width is treated as absent and gives 1200, not 0.
    QCOMPARE(browser.width(), 1200.0);
    const QImage image = painted(browser, 600, 100);
    // "x" and "y" did become 0. Had they been read as 10 and 5, the doubled offsets would put the
    // fill at (21, 11).
    QCOMPARE(ink(image).topLeft(), QPoint(1, 1));
}

void TestPrintform::deepBlocksPaint()
{
    // The deepest nesting the JSON reader accepts: blocks in blocks, a filled
    // rectangle at the bottom, each block placed 1 further right twice.
    auto nested = [](int depth) {
        QString text = QStringLiteral(R"({"type": "rectangle", "width": 10, "height": 10, "background": "#000000"})");
        // Each round wraps the text so far in one more block, adding an object and an array to the
        // nesting.
        for (int i = 0; i < depth; ++i)
            text = QStringLiteral(R"({"type": "block", "x": 1, "items": [%1]})").arg(text);
        return QStringLiteral(R"({"type": "report", "width": 600, "items": [{"type": "section", "oy": 50, )"
                              R"("width": 5000, "height": 50, "items": [%1]}]})")
            .arg(text);
    };
    // The reader's limit is searched for instead of written down: start at 2000 and go down by 10
    // until the text parses.
    int depth = 2000;
    while (depth > 0 && QJsonDocument::fromJson(nested(depth).toUtf8()).isNull())
        depth -= 10;
    // Guards the search itself, as a shallow document would prove little about deep nesting.
    QVERIFY(depth >= 100);
    CElementsPrintformBrowser browser;
    browser.setData(nested(depth));
    QCOMPARE(browser.reportHeight(), 51);
    // The fill starts inside the light frame.
    const QImage image = painted(browser, 2 * depth + 40, 60);
    // Each block's "x" of 1 counts twice, so 100 blocks would put the frame at 200 and the fill at
    // 201. The image is 40 wider than the offset to hold the rectangle.
    QCOMPARE(ink(image).left(), 2 * depth + 1);
}

void TestPrintform::pdfPages_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("unscaled");
    QTest::addColumn<QVector<int>>("heights");
    QTest::addColumn<QString>("name");
    // Heights as fractions (per mille) of the page limit; -1 marks a non-section.
    QTest::newRow("portrait agreement") << 0 << false << QVector<int> { 300, 300, 300 } << "agreement";
    // With the page top taken as 0, 400 + 400 fits and a third 400 would make 1200, so pages hold
    // two sections and the five need three pages.
    QTest::newRow("landscape timesheet, breaks") << 1 << false << QVector<int> { 400, 400, 400, 400, 400 }
                                                 << "timesheet";
    // There is no break before the first section even though it is too tall; the break comes after
    // it, which gives two pages.
    QTest::newRow("first section over the limit") << 0 << false << QVector<int> { 1200, 300 } << "first";
    QTest::newRow("unscaled") << 0 << true << QVector<int> { 600, 600 } << "unscaled";
    // 700 + 400 passes the limit, so the break falls before the non-section. The two sections
    // alone, 700 + 100, would have fitted on one page.
    QTest::newRow("a non-section decides the break") << 1 << false << QVector<int> { 700, -400, 100 } << "other";
}

void TestPrintform::pdfPages()
{
    QFETCH(int, orientation);
    QFETCH(bool, unscaled);
    QFETCH(QVector<int>, heights);
    QFETCH(QString, name);

    CElementsPrintformBrowser browser;
    browser.setOrientation(orientation);
    // Never printed to; it supplies the page rectangle from which the expected values are worked
    // out.
    QPrinter probe(QPrinter::HighResolution);
    browser.setupPrinter(probe);
    probe.setOutputFormat(QPrinter::PdfFormat);
    const QRect page = probe.pageRect(QPrinter::DevicePixel).toRect();
    // The form is fitted to the page width less 20 device pixels. A form of exactly that width is
    // the unscaled case, for which the expected scale is 0.
    const int target = page.width() - 20;
    const int formWidth = unscaled ? target : 900;
    const double scale = unscaled ? 0 : double(target) / formWidth;
    // The limit is in form units: a page 1020 high at a scale of 2 leaves (1020 - 20) / 2 = 500.
    // With a scale of 0 the pixels are used as they are, which also avoids a division by zero.
    const int limit = scale != 0 ? int((page.height() - 20) / scale) : page.height() - 20;

    // Sections as wide as the form with a frame and a caption each.
    QJsonArray items;
    QVector<int> oys;
    for (int i = 0; i < heights.size(); ++i) {
        // The minus sign only marks the kind of item; its size counts like the others.
        const int oy = qAbs(heights.at(i)) * limit / 1000;
        oys << oy;
        if (heights.at(i) < 0) {
            items.append(QJsonObject { { "type", "other" }, { "oy", oy } });
            continue;
        }
        const QJsonArray children {
            QJsonObject { { "type", "rectangle" }, { "width", formWidth }, { "height", oy - 10 },
                { "background", "#e0e8ff" }, { "text", QStringLiteral("Section %1/second line").arg(i + 1) },
                { "size", 40 }, { "align", "center" } },
        };
        items.append(section(oy, children, formWidth, oy));
    }
    browser.setData(report(items, formWidth));

    // The page rule: a break after item i when another follows and the
    // cursor (starting at the page's top) plus its "oy" reaches the limit.
    int pages = 1;
    int cursor = page.top();
    for (int i = 0; i < oys.size(); ++i) {
        // A non-section neither moves the cursor nor has a break after it, but its "oy" is looked
        // at when the item before it is handled.
        if (heights.at(i) < 0)
            continue;
        cursor += oys.at(i);
        // The last item never causes a break, so no empty page is expected at the end.
        if (i + 1 < oys.size() && cursor + oys.at(i + 1) >= limit) {
            ++pages;
            cursor = page.top();
        }
    }

    const QString file = dir.filePath(name + ".pdf");
    browser.exportPdfTo(file);
    const QString info = tool(QStringLiteral("pdfinfo"), { file });
    QCOMPARE(pageCount(info), pages);
    QCOMPARE(pdfSize(info), orientation == 1 ? QStringLiteral("842 x 595 pts (A4)")
                                             : QStringLiteral("595 x 842 pts (A4)"));
    // A second print into a file of its own, to compare the scale that printPages returns.
    QPrinter printer(QPrinter::HighResolution);
    browser.setupPrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(name + "-again.pdf"));
    QCOMPARE(browser.printPages(printer), scale);

    // Images kept for a look.
    const QString images = QStringLiteral(TESSARIN_TEST_OUTPUT "/printform/") + name;
    QDir().mkpath(QFileInfo(images).path());
    tool(QStringLiteral("pdftoppm"), { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"), file, images });
    // pdftoppm adds the page number to the name, without leading zeros as long as there are fewer
    // than ten pages.
    QVERIFY(QFile::exists(images + QStringLiteral("-1.png")));
}

void TestPrintform::pdfThroughPicker()
{
    CElementsPrintformBrowser browser;
    browser.setData(report({ section(100) }));
    FilePicker::setPicker(&pickChosen);
    chosen = QString();
    browser.exportPdf(); // cancelled: nothing written
    // Counts just names starting with "form", as PDFs and images of earlier tests may lie in the
    // same directory.
    QCOMPARE(QDir(dir.path()).entryList({ QStringLiteral("form*") }).size(), 0);
    chosen = dir.filePath("form");
    browser.exportPdf();
    QVERIFY(QFile::exists(chosen)); // no extension added
    QVERIFY(!QFile::exists(chosen + ".pdf"));
    QCOMPARE(pageCount(tool(QStringLiteral("pdfinfo"), { chosen })), 1);
}

void TestPrintform::workbook_data()
{
    QTest::addColumn<QJsonValue>("type");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("footer");
    // Footer is the number the check script reports after "OK". It grows by 4 per record for T13
    // and by 2 for 0504421, so two records give 25 and 20.
    for (int n : { 0, 1, 2, 40 }) {
        QTest::addRow("T13, %d", n) << QJsonValue("T13") << n << 17 + 4 * n;
        QTest::addRow("0504421, %d", n) << QJsonValue("0504421") << n << 16 + 2 * n;
    }
    // Only the exact text "T13" selects that form; other case, no type or a number leads to
    // 0504421.
    QTest::newRow("t13 is 0504421") << QJsonValue("t13") << 2 << 20;
    QTest::newRow("no type is 0504421") << QJsonValue(QJsonValue::Undefined) << 1 << 18;
    QTest::newRow("type no text is 0504421") << QJsonValue(13) << 1 << 18;
}

void TestPrintform::workbook()
{
    QFETCH(QJsonValue, type);
    QFETCH(int, records);
    QFETCH(int, footer);
    // Makes a file name of the row's name by turning each run of other characters into one dash:
    // "T13, 2" becomes "T13-2".
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
    const QString document = dir.filePath(name + ".json");
    QFile file(document);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(timesheet(type, records)).toJson());
    // Closing writes out the buffered text, which the script reads from disk later on.
    file.close();

    CElementsPrintformBrowser browser;
    FilePicker::setPicker(&pickChosen);
    // The ending also keeps these files out of the "*.xlsx" count in workbookRefusedText.
    chosen = dir.filePath(name + ".sheet"); // written under the name as chosen
    browser.exportXlsx(QString::fromUtf8(QJsonDocument(timesheet(type, records)).toJson()));
    QVERIFY(QFile::exists(chosen));
    QCOMPARE(checkWorkbook(chosen, document), QStringLiteral("OK\nfooter %1").arg(footer));
}

void TestPrintform::workbookRefusedText()
{
    CElementsPrintformBrowser browser;
    FilePicker::setPicker(&pickChosen);
    chosen = dir.filePath("refused.xlsx");
    // The picker would answer with a usable name here, so a missing file is due to the refused
    // text and not to a cancelled dialog.
    browser.exportXlsx(QString());
    browser.exportXlsx(QStringLiteral("{\"type\": \"T13\", "));
    QVERIFY(!QFile::exists(chosen));
    chosen = QString(); // cancelled
    browser.exportXlsx(QStringLiteral(R"({"type": "T13"})"));
    QCOMPARE(QDir(dir.path()).entryList({ QStringLiteral("*.xlsx") }).size(), 0);

    // "records" that is no array: the heading and then the signature block.
    const QString document = dir.filePath("no-array.json");
    QFile file(document);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"type": "T13", "start": 5, "records": {"fio": "A"}})");
    file.close();
    chosen = dir.filePath("no-array.xlsx");
    // The same text as in the file above; the script compares the workbook with that file, so the
    // two must stay equal.
    browser.exportXlsx(QStringLiteral(R"({"type": "T13", "start": 5, "records": {"fio": "A"}})"));
    // An object in place of the array counts as no records: 17 + 4 * 0 = 17.
    QCOMPARE(checkWorkbook(chosen, document), QStringLiteral("OK\nfooter 17"));
}

// The moc include below is needed because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestPrintform)
#include "tst_printform.moc"
