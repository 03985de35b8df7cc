/*
 * Checks QR pictures, access tokens and PDF passes by reading them back with separate command-line
 * tools: zbarimg for the symbols, pdfinfo, pdftotext and pdftoppm for the passes. Pictures arrive
 * from PageQr as the hex text of a JPEG, which the helpers turn into files in the temporary folder
 * `work`. initTestCase has to run first: it points the system-scope settings into that folder and
 * stores the key table that the token tests take off again. keyTableSetting changes this shared
 * setting and restores it at its end.
 */
#include "tst_qr.h"

#include "cqrcodegenerator.h"
#include "pageqr.h"
#include "rpctestsupport.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTest>
#include <QTranslator>
#include <QtEndian>

namespace {

// Milliseconds, for each single tool run.
constexpr int toolTimeout = 30000;
// Sixteen hex digits make eight bytes, one for each byte of a token.
const QString installedKeyHex = QStringLiteral("a1b2c3d4e5f60718");
const QString startPattern = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Runs a tool; its standard output, or a null array when it failed.
QByteArray runTool(const QString &program, const QStringList &arguments, bool *succeeded = nullptr)
{
    // Cleared first, so the failure return leaves it false. Callers need the flag where a tool
    // writes a file and prints nothing: its output is then empty on success too.
    if (succeeded)
        *succeeded = false;
    QProcess process;
    process.start(program, arguments);
    // Also false when the program could not be started. A tool still running after the timeout is
    // killed when `process` goes out of scope.
    if (!process.waitForFinished(toolTimeout) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning().noquote() << program << arguments << "failed:" << process.readAllStandardError();
        return QByteArray();
    }
    if (succeeded)
        *succeeded = true;
    return process.readAllStandardOutput();
}

// What zbarimg reads from the picture file (the first symbol, without its line end).
QString zbarRead(const QString &path)
{
    // --raw leaves out the symbol type that zbarimg otherwise prints before the text. A failed run
    // ends as an empty string, which no expected text equals.
    QByteArray out = runTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), path});
    if (out.endsWith('\n'))
        out.chop(1);
    return QString::fromUtf8(out);
}

// Returns the path so that the call can be nested in zbarRead(), or a null string if the file does
// not open. The file is closed on return, before a tool reads it.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(bytes);
    return path;
}

// The name is usually a row's tag, which keeps the rows' files apart; spaces in it do no harm,
// since QProcess passes the path as one argument.
QString zbarReadPictureText(const QTemporaryDir &dir, const QString &pictureText, const QString &name)
{
    return zbarRead(writeFile(dir.filePath(name + ".jpg"), QByteArray::fromHex(pictureText.toLatin1())));
}

// The token's start of validity and card number, the key table taken off.
bool readToken(const QString &token, const QByteArray &key, quint32 &seconds, quint32 &card)
{
    // A token is the base64 text of eight bytes: four of start time, four of card number, both
    // big-endian.
    QByteArray bytes = QByteArray::fromBase64(token.toLatin1());
    // Besides refusing a wrong token, this keeps the fixed offsets below inside the arrays. An
    // unread picture gives an empty token and ends here.
    if (bytes.size() != 8 || key.size() != 8)
        return false;
    // XOR with the same byte undoes itself: 0x01 under key byte 0x3b is stored as 0x3a, and 0x3a ^
    // 0x3b is 0x01 again.
    for (int i = 0; i < 8; ++i)
        bytes[i] = char(bytes.at(i) ^ key.at(i));
    seconds = qFromBigEndian<quint32>(bytes.constData());
    card = qFromBigEndian<quint32>(bytes.constData() + 4);
    return true;
}

// An invalid QVariant removes the entry, which stands for an installation without the setting.
void installKeySetting(const QVariant &value)
{
    QSettings settings(QSettings::SystemScope, QStringLiteral("Tessarin"), QStringLiteral("Client"));
    if (value.isValid())
        settings.setValue(QStringLiteral("qr/format1_key"), value);
    else
        settings.remove(QStringLiteral("qr/format1_key"));
    // Writes the change out at once, so the next reader of the setting gets the new state.
    settings.sync();
}

// The expected file name and the period line in saveQrWritesAnA6Pass spell these two times out, so
// they change together.
const QDateTime passFrom(QDate(2027, 2, 1), QTime(8, 0, 0));
const QDateTime passTo(QDate(2027, 12, 31), QTime(20, 30, 0));

} // namespace

void TestQr::initTestCase()
{
    QVERIFY(work.isValid());
    // Looked for up front, because a missing tool would otherwise show up as pictures that do not
    // read.
    for (const char *tool : {"zbarimg", "pdfinfo", "pdftotext", "pdftoppm"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
            qPrintable(QStringLiteral("%1 is missing: run scripts/install-deps.sh").arg(QLatin1String(tool))));
    // The installation's settings of this run live in the temporary folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, work.filePath("system"));
    // Has to follow setPath(): before it, the key would go to the machine's own system-wide
    // settings.
    installKeySetting(installedKeyHex);
    installedKey = QByteArray::fromHex(installedKeyHex.toLatin1());
}

// Compares the whole text with the stored file, then checks its parts one by one, so a newly
// stored golden file still has to meet them, and last reads the drawn symbol.
void TestQr::svgGolden()
{
    const QString text = QStringLiteral("Tessarin");
    const QString svg = CQrCodeGenerator().generateSvgQr(text, 1, qrcodegen::QrCode::Ecc::MEDIUM);
    // QR_GOLDEN_DIR has to expand to a string literal, as it is joined with the file name at
    // compile time.
    QFile golden(QStringLiteral(QR_GOLDEN_DIR "/tessarin-medium-border1.svg"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QCOMPARE(svg, QString::fromUtf8(golden.readAll()));

    // What the golden text must be: the SVG 1.1 declarations, no line
    // breaks, a view box of the symbol and its border, the dark top-left
    // module first and without a space before it.
    QVERIFY(svg.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                           "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\"><svg "));
    QVERIFY(!svg.contains('\n'));
    QVERIFY(svg.contains("xmlns=\"http://www.w3.org/2000/svg\""));
    QVERIFY(svg.contains(" version=\"1.1\""));
    QVERIFY(svg.contains(" stroke=\"none\""));
    QVERIFY(svg.contains("<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>"));
    const int symbolSize = qrcodegen::QrCode::encodeText("Tessarin", qrcodegen::QrCode::Ecc::MEDIUM).getSize();
    // With a border of one module on both sides, 21 becomes the 23 of the view box.
    QCOMPARE(symbolSize, 21);
    QVERIFY(svg.contains("viewBox=\"0 0 23 23\""));
    // Each dark module is a closed square of one unit; the border moves module (0, 0) to 1,1.
    QVERIFY(svg.contains("<path d=\"M1,1h1v1h-1z M2,1h1v1h-1z"));
    QVERIFY(svg.endsWith("\" fill=\"#000000\"/></svg>"));

    // The golden text is a code of the text: Qt's SVG renderer draws it, zbarimg reads it.
    QSvgRenderer renderer(svg.toUtf8());
    QVERIFY(renderer.isValid());
    // 460 is 23 x 20, so every module of the view box covers exactly 20 pixels.
    QImage drawn(460, 460, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    const QString png = work.filePath("golden.png");
    QVERIFY(drawn.save(png));
    QCOMPARE(zbarRead(png), text);
}

void TestQr::imageIsSquareOfTheRequestedSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::newRow("21 modules, 1000 px") << "Tessarin" << 1000;
    QTest::newRow("21 modules, 333 px") << "Tessarin" << 333;
    QTest::newRow("larger symbol, 1000 px") << QString(300, QLatin1Char('7')) + "https://example.invalid/pass" << 1000;
    QTest::newRow("larger symbol, 120 px") << QString(120, QLatin1Char('x')) << 120;
}

void TestQr::imageIsSquareOfTheRequestedSize()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    const QImage image = CQrCodeGenerator().generateQr(text, ushort(size), 1, qrcodegen::QrCode::Ecc::MEDIUM);
    QCOMPARE(image.size(), QSize(size, size));
    // One bit per pixel leaves no grey steps, so the checks below can ask for exactly 255 and 0.
    QCOMPARE(image.format(), QImage::Format_Mono);

    // A white margin of one module, then the dark corner of the finder pattern.
    const int modules = qrcodegen::QrCode::encodeText(text.toUtf8().constData(), qrcodegen::QrCode::Ecc::MEDIUM).getSize() + 2;
    // `modules` counts the symbol and its margin on both sides. For 21 modules at 1000 px that is
    // 1000 / 23, about 43.5 pixels each, so module edges fall between pixels.
    const double module = double(size) / modules;
    // One pixel less than a whole module allows for that rounding: 42 in the example.
    const int margin = int(module) - 1;
    for (int i = 0; i < size; ++i) {
        for (int edge = 0; edge < margin; ++edge) {
            QCOMPARE(qGray(image.pixel(i, edge)), 255);
            QCOMPARE(qGray(image.pixel(edge, i)), 255);
            QCOMPARE(qGray(image.pixel(i, size - 1 - edge)), 255);
            QCOMPARE(qGray(image.pixel(size - 1 - edge, i)), 255);
        }
    }
    // The middle of the second module from the corner, the first one past the margin: pixel 65 of
    // 1000 in the example.
    const int inside = int(module * 1.5);
    QCOMPARE(qGray(image.pixel(inside, inside)), 0);
}

void TestQr::pictureTextDecodesBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("word") << "Tessarin";
    QTest::newRow("card number") << "1304207254380160";
    QTest::newRow("link") << "https://example.invalid/access?ctx=ABCDEF0123456789";
    // Digits alone are packed tighter than bytes, so this symbol is smaller than 1200 letters
    // would need.
    QTest::newRow("long") << QString(1200, QLatin1Char('9'));
}

void TestQr::pictureTextDecodesBack()
{
    QFETCH(QString, text);
    const QString picture = PageQr::qr(text);
    QVERIFY(!picture.isEmpty());
    // Two hex digits for each byte, so an odd length would mean a cut picture.
    QCOMPARE(picture.size() % 2, 0);
    QVERIFY(QRegularExpression("^[0-9a-f]+$").match(picture).hasMatch());
    QVERIFY(picture.startsWith("ffd8")); // JPEG start of image
    const QImage image = QImage::fromData(QByteArray::fromHex(picture.toLatin1()), "JPG");
    QCOMPARE(image.size(), QSize(1000, 1000));
    QCOMPARE(zbarReadPictureText(work, picture, QTest::currentDataTag()), text);
    // For a text that is not empty both calls give the same picture; emptyTexts shows where they
    // differ.
    QCOMPARE(PageQr::bleQrHex(text), picture);
}

void TestQr::everyVersionReadsBack_data()
{
    // The largest text of level medium: 2331 bytes fill a symbol of version 40
    // (177 modules) in byte mode.
    QTest::addColumn<QString>("text");
    for (int length : { 1, 100, 660, 700, 1000, 2331 })
        QTest::addRow("%d bytes", length) << QString(length, QLatin1Char('x'));
    // The 19 characters repeated 123 times make 2337, cut to the 2331 that still fit. The
    // lower-case letters keep the text in byte mode.
    QTest::newRow("version 40, mixed") << QString("Tessarin pass 0042 ").repeated(123).left(2331);
}

// The page's picture (1000 px JPEG) and the printable pass (the picture
// scaled to the pass's width, drawn as the PDF shows it) both read back.
void TestQr::everyVersionReadsBack()
{
    QFETCH(QString, text);
    // Makes a plain file name of the tag: "version 40, mixed" becomes "version_40_mixed".
    const QString tag = QString(QTest::currentDataTag()).replace(' ', '_').remove(',');
    const QString picture = PageQr::qr(text);
    QVERIFY(!picture.isEmpty());
    QCOMPARE(zbarReadPictureText(work, picture, tag), text);

    const QString pdf = work.filePath(tag + ".pdf");
    PageQr::writePass(pdf, picture, "Owner", passFrom, passTo);
    bool renderedOk = false;
    const QString rendered = work.filePath(tag + "-pass");
    // -singlefile makes the output name exactly `rendered` plus ".png", without a page number. At
    // 300 dpi the 105 mm page is about 1240 pixels wide; 150 dpi would leave a 177-module symbol
    // fewer than four pixels per module.
    runTool("pdftoppm", { "-r", "300", "-png", "-singlefile", pdf, rendered }, &renderedOk);
    QVERIFY(renderedOk);
    QCOMPARE(zbarRead(rendered + ".png"), text);
}

void TestQr::emptyTexts()
{
    // An empty text gives no picture here and in qrHex(), whatever the format, while qr() still
    // draws a symbol for it.
    QVERIFY(PageQr::bleQrHex(QString()).isEmpty());
    QVERIFY(PageQr::qr(QString()).startsWith("ffd8"));
    for (int format : {0, 1, 2})
        QVERIFY(PageQr::qrHex(QString(), format, "2027-02-01 08:00:00").isEmpty());
}

void TestQr::otherFormatsEncodeTheValue()
{
    // Only format 1 builds a token. The value is 2^32, one more than format 1 takes, so equal
    // pictures show that the other formats encode it as plain text.
    for (int format : {0, 2, -1})
        QCOMPARE(PageQr::qrHex("4294967296", format), PageQr::qr("4294967296"));
}

void TestQr::formatOneTokenRoundTrips_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("from");
    QTest::addColumn<quint32>("card");
    QTest::newRow("largest card") << "4294967295" << "2027-02-01 08:00:00" << quint32(4294967295u);
    // The card number is read with the surrounding spaces ignored.
    QTest::newRow("spaces around") << " 42 " << "2030-06-15 23:59:59" << quint32(42);
    // Zero is a valid card number, unlike an empty value.
    QTest::newRow("zero") << "0" << "1999-12-31 00:00:01" << quint32(0);
}

void TestQr::formatOneTokenRoundTrips()
{
    QFETCH(QString, value);
    QFETCH(QString, from);
    QFETCH(quint32, card);
    // The capture encloses just the call under test, so that messages from the tools run later
    // stay out of the checked lines.
    RpcTest::captureLog();
    const QString picture = PageQr::qrHex(value, 1, from);
    const QStringList log = RpcTest::capturedLog();
    QVERIFY(!picture.isEmpty());
    const QString token = zbarReadPictureText(work, picture, QTest::currentDataTag());
    // Eight bytes are two groups of three and a rest of two: 12 base64 characters, the last one
    // "=".
    QCOMPARE(token.size(), 12);
    QVERIFY(token.endsWith('=') && !token.endsWith("=="));
    quint32 seconds = 0;
    quint32 readCard = 0;
    QVERIFY(readToken(token, installedKey, seconds, readCard));
    QCOMPARE(readCard, card);
    const QDateTime start = QDateTime::fromString(from, startPattern);
    // The start is local time, so its seconds depend on the machine's time zone; they are computed
    // here and not written in the table.
    QCOMPARE(seconds, quint32(start.toSecsSinceEpoch()));
    // Neither the card, the time, the token nor the key table reach the log.
    for (const QString &line : log) {
        QVERIFY2(!line.contains(token), qPrintable(line));
        QVERIFY2(!line.contains(installedKeyHex, Qt::CaseInsensitive), qPrintable(line));
        // Short numbers such as 0 or 42 may stand in a log line by chance, so cards below 100 are
        // left out.
        QVERIFY2(card < 100 || !line.contains(QString::number(card)), qPrintable(line));
    }
    // One second later is another picture.
    const QString later = start.addSecs(1).toString(startPattern);
    QVERIFY(PageQr::qrHex(value, 1, later) != picture);
}

void TestQr::formatOneRejectsNoUnsigned32_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("beyond 32 bits") << "4294967296";
    QTest::newRow("letters") << "abc";
    QTest::newRow("negative") << "-1";
    // Blank is not empty: an empty value also gives no picture, but here the failed conversion has
    // to be logged.
    QTest::newRow("blank") << "   ";
}

void TestQr::formatOneRejectsNoUnsigned32()
{
    QFETCH(QString, value);
    RpcTest::captureLog();
    const QString picture = PageQr::qrHex(value, 1, "2027-02-01 08:00:00");
    const QStringList log = RpcTest::capturedLog();
    QCOMPARE(picture, QString());
    // Matches the message's literal wording, so a change to that text has to be made here too.
    QVERIFY2(!log.filter(QString::fromUtf8("Ошибка: строка не может быть преобразована в 32-битное число")).isEmpty(),
        qPrintable(log.join('\n')));
}

void TestQr::formatOneWithoutStartUsesNow_data()
{
    QTest::addColumn<QString>("from");
    QTest::newRow("empty") << "";
    QTest::newRow("malformed") << "01.02.2027 08:00";
    // This start has the right shape but impossible numbers, whereas the row above has another
    // pattern; all three rows have to fall back to the current time.
    QTest::newRow("no date") << "2027-13-45 99:00:00";
}

void TestQr::formatOneWithoutStartUsesNow()
{
    QFETCH(QString, from);
    // The clock is read on both sides of the call, because a second may pass during it; the
    // token's time has to lie between the two, ends included.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const QString picture = PageQr::qrHex("77", 1, from);
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    quint32 seconds = 0;
    quint32 card = 0;
    QVERIFY(readToken(zbarReadPictureText(work, picture, QTest::currentDataTag()), installedKey, seconds, card));
    QCOMPARE(card, quint32(77));
    QVERIFY2(seconds >= quint32(before) && seconds <= quint32(after), qPrintable(QString::number(seconds)));
}

void TestQr::keyTableSetting()
{
    QCOMPARE(PageQr::format1KeyTable(), installedKey);
    // A copy of the fallback table, so a change to the product's table fails here.
    const QByteArray builtIn = QByteArray::fromHex("3b9d2f71c4e8065a");
    // Three ways to have no usable key: 14 digits make only seven bytes, "zz" is not hex, and the
    // invalid QVariant removes the setting.
    for (const QVariant &malformed : {QVariant("a1b2c3d4e5f607"), QVariant("zzb2c3d4e5f60718"), QVariant()}) {
        installKeySetting(malformed);
        RpcTest::captureLog();
        QCOMPARE(PageQr::format1KeyTable(), builtIn);
        const QStringList log = RpcTest::capturedLog();
        // A removed setting has no text to look for, and every string contains the empty one, so
        // the check would fail without this condition.
        if (malformed.isValid())
            QVERIFY(!log.join('\n').contains(malformed.toString(), Qt::CaseInsensitive));
    }
    // The token with the built-in table.
    QCOMPARE(PageQr::format1Token(0x01020304, 0x0a0b0c0d, builtIn),
        QString::fromLatin1(QByteArray::fromHex("3a9f2c75cee30a57").toBase64()));
    // Other token tests decode with installedKey, so the setting has to hold it again.
    installKeySetting(installedKeyHex);
}

void TestQr::tooLongTextGivesEmptyText()
{
    // Above the 2331 bytes that the largest symbol takes at level medium. The generator throws;
    // the PageQr calls turn that into an empty string.
    const QString tooLong(3000, QLatin1Char('x'));
    QVERIFY_EXCEPTION_THROWN(
        CQrCodeGenerator().generateQr(tooLong, 1000, 1, qrcodegen::QrCode::Ecc::MEDIUM), qrcodegen::data_too_long);
    QCOMPARE(PageQr::qr(tooLong), QString());
    QCOMPARE(PageQr::qrHex(tooLong, 0), QString());
    QCOMPARE(PageQr::bleQrHex(tooLong), QString());
}

void TestQr::saveQrWritesAnA6Pass_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("ownerCaption");
    QTest::addColumn<QString>("periodCaption");
    QTest::addColumn<QString>("title");
    // An empty language installs no translator, so the captions appear as written in the source.
    QTest::newRow("source texts") << "" << "Ivan Petrov" << "Owner" << "Activity" << "Save Qr to file";
    QTest::newRow("Russian") << "ru_RU" << QString::fromUtf8("Иван Петров") << QString::fromUtf8("Владелец")
                             << QString::fromUtf8("Срок действия") << QString::fromUtf8("Сохранить QR-код в файл");
}

void TestQr::saveQrWritesAnA6Pass()
{
    QFETCH(QString, language);
    QFETCH(QString, owner);
    QFETCH(QString, ownerCaption);
    QFETCH(QString, periodCaption);
    QFETCH(QString, title);
    // Local on purpose of scope: its destructor takes it off the application, so later tests see
    // the source texts again.
    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(translator.load(language, TestSupport::binDir() + "/../translations"));
        QCoreApplication::installTranslator(&translator);
    }
    const QString suggestedOwner = QString(owner).replace(' ', '_');
    const QString source = PageQr::qr("PASS-0042");
    const QString path = work.filePath("pass" + language + ".pdf");
    QString askedTitle, askedName, askedFilter;
    // The callback takes the place of the save dialog: it receives the title, suggested name and
    // filter, and its result is the path to write.
    PageQr::saveQr(source, owner, passFrom, passTo, [&](const QString &title, const QString &suggested, const QString &filter) {
        askedTitle = title;
        askedName = suggested;
        askedFilter = filter;
        return path;
    });
    QCOMPARE(askedTitle, title);
    // In the first row this is "QR_Ivan_Petrov_01.02.2027_08:00:00-31.12.2027_20:30:00", the
    // owner's spaces replaced by underscores.
    QCOMPARE(askedName, "QR_" + suggestedOwner + "_01.02.2027_08:00:00-31.12.2027_20:30:00");
    QCOMPARE(askedFilter, QStringLiteral("PDF (*.pdf)"));
    QVERIFY(QFile::exists(path));

    const QString info = QString::fromUtf8(runTool("pdfinfo", {path}));
    QVERIFY2(info.contains(QRegularExpression("^Pages:\\s+1$", QRegularExpression::MultilineOption)), qPrintable(info));
    const QRegularExpressionMatch page = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
    QVERIFY2(page.hasMatch(), qPrintable(info));
    // pdfinfo gives points of 1/72 inch: 297.6 pts x 25.4 / 72 rounds to 105 mm, the width of A6.
    QCOMPARE(qRound(page.captured(1).toDouble() * 25.4 / 72), 105);
    QCOMPARE(qRound(page.captured(2).toDouble() * 25.4 / 72), 148);

    // -layout keeps the period on one line as on the page, and the final "-" sends the text to
    // standard output.
    const QString text = QString::fromUtf8(runTool("pdftotext", {"-layout", path, "-"}));
    QVERIFY2(text.contains(owner), qPrintable(text));
    QVERIFY2(text.contains(ownerCaption) && text.contains(periodCaption), qPrintable(text));
    QVERIFY2(text.contains("01.02.2027 08:00:00 - 31.12.2027 20:30:00"), qPrintable(text));

    // The rendered pass stays in the test output for a look.
    const QString rendered = TestSupport::outputDir("qr") + "/pass" + language;
    bool renderedOk = false;
    runTool("pdftoppm", {"-r", "150", "-png", "-singlefile", path, rendered}, &renderedOk);
    QVERIFY(renderedOk);
    QCOMPARE(zbarRead(rendered + ".png"), QStringLiteral("PASS-0042"));

    // The period line is wider than the printable width (page margins of
    // 20 mm) and is shown whole, not cut at the margin.
    const QImage pass(rendered + ".png");
    QVERIFY(!pass.isNull());
    // 20 mm at the 150 dpi used above is 118 pixels; both places have to use the same resolution.
    const int marginPixels = qRound(20 * 150 / 25.4);
    // Starts at the full width, meaning no ink found. Each hit narrows the inner loop, so later
    // rows are scanned only to the left of it.
    int leftmostInk = pass.width();
    for (int y = 0; y < pass.height(); ++y) {
        for (int x = 0; x < leftmostInk; ++x) {
            if (qGray(pass.pixel(x, y)) < 96)
                leftmostInk = x;
        }
    }
    // Asks for ink at least ten pixels, about 1.7 mm, outside the margin, more than rounding
    // explains. A blank page keeps the full width and fails.
    QVERIFY2(leftmostInk < marginPixels - 10, qPrintable(QString::number(leftmostInk)));
}

void TestQr::saveQrWithoutPicture()
{
    const QString path = work.filePath("nopicture.pdf");
    // A picture text that is no image does not stop the pass: the file is still written and
    // carries the owner's name.
    PageQr::saveQr("not a picture", "Anna", passFrom, passTo, [&](const QString &, const QString &, const QString &) {
        return path;
    });
    QVERIFY(QFile::exists(path));
    QVERIFY(runTool("pdftotext", {path, "-"}).contains("Anna"));
}

void TestQr::saveQrCancelledWritesNothing()
{
    const QDir dir(work.path());
    const QStringList before = dir.entryList(QDir::Files);
    bool asked = false;
    PageQr::saveQr(PageQr::qr("X"), "Anna Ivanova", passFrom, passTo, [&](const QString &, const QString &, const QString &) {
        asked = true;
        // An empty path is how the callback reports a cancelled dialog.
        return QString();
    });
    // Without this the test would also pass if saveQr() returned before asking for a path.
    QVERIFY(asked);
    QCOMPARE(dir.entryList(QDir::Files), before);
}
