/*
 * Builds a one-sheet workbook for one of two timesheet forms from a JSON document and saves it.
 * write() picks the form, sets the column widths, then runs heading, body and footer in that order
 * on one sheet, each step choosing the layout of that form. Cells are appended without naming
 * their column, so a row is filled left to right and every column before the next value has to be
 * written. The steps share one counter of finished rows; merges take their row numbers from it, so
 * every row begun on the sheet must also be counted.
 */
#include "printformworkbook.h"

#include <QJsonArray>
#include <QSettings>

using XlsxKit::CellCoord;
using XlsxKit::CWorkbook;
using XlsxKit::CWorksheet;
using XlsxKit::Style;

namespace {

// The cell looks of both forms.
enum Look {
    // The values index the table in lookStyle(), so a look added here needs its row at the same
    // position there. LookCount stays last, since it sizes that table and the index array in
    // Looks.
    Small, Centre, Left, Label, Cell, Title, TitleC, Note, Line, Caption, Grid, GridLeft, Grid7, Text, TextLeft,
    EdgeL, EdgeR, EdgeLB, EdgeRB, Box, LookCount
};

// Copies one table row into a Style. Grid, for instance, gives size 10, centred both ways,
// wrapped, with four thin black sides; Line gives only a bottom side, which is how the underlined
// blanks are drawn.
Style lookStyle(Look look)
{
    struct Row
    {
        // 0 in the looks that are used for borders only and carry no text.
        double size;
        bool bold;
        Style::HAlign h;
        Style::VAlign v;
        bool wrap;
        // A mask of Style side flags; with 0 the border colour is left unset too.
        int sides;
    };
    const int all = Style::LeftSide | Style::RightSide | Style::TopSide | Style::BottomSide;
    static const Row rows[LookCount] = {
        { 8, false, Style::HDefault, Style::VDefault, false, 0 },                              // small
        { 10, false, Style::HCenter, Style::VDefault, false, 0 },                              // centre
        { 10, false, Style::HLeft, Style::VDefault, false, 0 },                                // left
        { 10, false, Style::HRight, Style::VTop, false, 0 },                                   // label
        { 10, false, Style::HCenter, Style::VTop, false, all },                                // cell
        { 14, true, Style::HRight, Style::VCenter, false, 0 },                                 // title
        { 14, true, Style::HCenter, Style::VCenter, false, 0 },                                // title-c
        { 8, false, Style::HRight, Style::VCenter, false, 0 },                                 // note
        { 0, false, Style::HDefault, Style::VDefault, false, Style::BottomSide },              // line
        { 8, false, Style::HCenter, Style::VCenter, false, 0 },                                // caption
        { 10, false, Style::HCenter, Style::VCenter, true, all },                              // grid
        { 10, false, Style::HLeft, Style::VCenter, true, all },                                // grid-left
        { 7, false, Style::HCenter, Style::VCenter, true, all },                               // grid-7
        { 10, false, Style::HCenter, Style::VCenter, true, 0 },                                // text
        { 10, false, Style::HLeft, Style::VCenter, true, 0 },                                  // text-left
        { 0, false, Style::HDefault, Style::VDefault, false, Style::LeftSide },                // edge-l
        { 0, false, Style::HDefault, Style::VDefault, false, Style::RightSide },               // edge-r
        { 0, false, Style::HDefault, Style::VDefault, false, Style::LeftSide | Style::BottomSide },  // edge-lb
        { 0, false, Style::HDefault, Style::VDefault, false, Style::RightSide | Style::BottomSide }, // edge-rb
        { 10, true, Style::HCenter, Style::VTop, true, all },                                  // box
    };
    const Row &row = rows[look];
    Style style;
    style.fontSize = row.size;
    style.bold = row.bold;
    style.hAlign = row.h;
    style.vAlign = row.v;
    style.wrap = row.wrap;
    style.thinSides = row.sides;
    if (row.sides)
        style.borderColor = QStringLiteral("000000");
    return style;
}

// The style indexes of the looks in a workbook, registered when a step starts.
struct Looks
{
    // Adds the looks in enum order and keeps the index returned for each, which is what AddCell()
    // takes. The array is filled completely, so any look below LookCount can be looked up without
    // a check.
    explicit Looks(CWorkbook *book)
    {
        for (int look = 0; look < LookCount; ++look)
            index[look] = book->styleList().Add(lookStyle(Look(look)));
    }
    size_t operator[](Look look) const { return index[look]; }
    size_t index[LookCount];
};

// A column from its spreadsheet letters ("A" 0, "AF" 31).
int column(const char *letters)
{
    // Base 26 with the digits A = 1 to Z = 26, made zero-based at the end: "AF" gives 1, then 1 *
    // 26 + 6 = 32, and returns 31. Only upper-case letters give a meaningful result; an empty
    // string gives -1.
    int value = 0;
    for (const char *c = letters; *c; ++c)
        value = value * 26 + (*c - 'A' + 1);
    return value - 1;
}

QString text(const QJsonObject &object, const QString &key)
{
    // A missing key and a value of another JSON type both give a null string, so a number 8 in the
    // document prints as a blank cell while "8" is shown.
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

// One row being written: cells left to right and the merges starting in it.
class RowWriter
{
public:
    // Opens the row at once, and the destructor closes it. A writer used as a temporary therefore
    // covers exactly one statement: the chained calls fill the row and the semicolon ends it. The
    // looks are held by reference and must outlive the writer.
    RowWriter(CWorksheet *sheet, int *counter, double height, const Looks &looks)
        : m_sheet(sheet), m_counter(counter), m_looks(looks)
    {
        m_sheet->BeginRow(height);
    }
    ~RowWriter()
    {
        // The counter grows only once the row is closed. While the row is open it still holds the
        // number of rows above, which merge() and mergeEach() rely on.
        m_sheet->EndRow();
        ++*m_counter;
    }

    // Empty cells of the look up to and including the column.
    RowWriter &upTo(const char *last, Look look)
    {
        // currentColumn() is taken as the zero-based column of the next cell: after A to I,
        // upTo("N") adds 13 + 1 - 9 = 5 cells, J to N. A column already passed gives zero or less
        // and adds nothing.
        DrawEmptyCells(m_sheet, column(last) + 1 - m_sheet->currentColumn(), m_looks[look]);
        return *this;
    }
    RowWriter &put(const QString &value, Look look)
    {
        m_sheet->AddCell(value, m_looks[look]);
        return *this;
    }
    RowWriter &put(qint64 value, Look look)
    {
        m_sheet->AddCell(value, m_looks[look]);
        return *this;
    }
    // Cells of the record's keys prefix + first .. prefix + last.
    RowWriter &keys(const QJsonObject &record, const char *prefix, int first, int last, Look look)
    {
        // The number is not padded: prefix "c" with 1 to 15 reads "c1" to "c15". A missing key
        // still takes its cell as a blank, so the columns to the right keep their place.
        for (int n = first; n <= last; ++n)
            put(text(record, QLatin1String(prefix) + QString::number(n)), look);
        return *this;
    }
    // A merge from the column in this row to the column `down` rows below.
    RowWriter &merge(const char *from, const char *to, int down = 0)
    {
        // Rows count from 1 and the counter holds the finished ones, so + 1 is the open row. With
        // 10 rows finished, merge("B", "C", 5) spans rows 11 to 16 and columns 1 to 2. The rows
        // below may still be unwritten at this point.
        const int row = *m_counter + 1;
        m_sheet->MergeCells(CellCoord { row, column(from) }, CellCoord { row + down, column(to) });
        return *this;
    }
    // Each column of the run merged with the `down` rows below it.
    RowWriter &mergeEach(const char *from, const char *to, int down)
    {
        // Makes one vertical merge per column, where merge() would join the whole run into a
        // single area: mergeEach("W", "AB", 2) gives six merges of three rows each.
        const int row = *m_counter + 1;
        for (int col = column(from); col <= column(to); ++col)
            m_sheet->MergeCells(CellCoord { row, col }, CellCoord { row + down, col });
        return *this;
    }

private:
    CWorksheet *m_sheet;
    int *m_counter;
    const Looks &m_looks;
};

// Rows without cells are counted as well; otherwise each merge further down would land too high by
// that many rows.
void emptyRows(CWorksheet *sheet, int *counter, int count)
{
    for (int i = 0; i < count; ++i) {
        sheet->BeginRow(0);
        sheet->EndRow();
        ++*counter;
    }
}

// Writes 16 rows over columns A to AF: ten of titles, codes and period, then six of table heading,
// so the first employee starts at row 17. Cells covered by a merge are written too: they keep the
// next value in its column and carry their part of the border.
void headerT13(CWorksheet *s, int *r, const Looks &l, const QJsonObject &root)
{
    RowWriter(s, r, 12, l).upTo("AE", Small).put(QStringLiteral("Унифицированная форма Т-13"), Note);
    RowWriter(s, r, 12, l).upTo("AE", Small).put(QStringLiteral("Утверждена Постановлением Госкомстата России от"), Note);
    RowWriter(s, r, 14, l).upTo("Y", Line).upTo("AE", Small).put(QStringLiteral("05.01.2004 №1"), Note).merge("A", "Y");
    RowWriter(s, r, 12, l).put(QStringLiteral("(наименование организации)"), Caption).merge("A", "Y");
    RowWriter(s, r, 14, l)
        .upTo("Y", Line).upTo("AD", Small).put(QStringLiteral("Код"), Grid).put(QString(), Grid)
        .merge("A", "Y").merge("AE", "AF");
    RowWriter(s, r, 14, l)
        .put(QStringLiteral("(структурное подразделение)"), Caption).upTo("AB", Small)
        .put(QStringLiteral("Форма по ОКУД"), Label).put(QString(), Centre)
        .put(QStringLiteral("0301008"), Grid).put(QString(), Grid)
        .merge("A", "Y").merge("AC", "AD").merge("AE", "AF");
    RowWriter(s, r, 16, l)
        .upTo("AB", Small).put(QStringLiteral("по ОКПО"), Label).put(QString(), Centre)
        .put(PrintformWorkbook::okpoCode(), Grid).put(QString(), Grid)
        .merge("AC", "AD").merge("AE", "AF");
    // Splits the columns into a number box J to N, a date box O to S, a gap at T, and the period's
    // start in U to V and end in W to Y. The next row repeats this split for the values, where
    // number and date stay blank.
    RowWriter(s, r, 24, l)
        .put(QStringLiteral("ТАБЕЛЬ"), Title).upTo("I", Small)
        .put(QStringLiteral("Номер"), Cell).upTo("N", Cell)
        .put(QStringLiteral("Дата"), Cell).upTo("S", Cell).put(QString(), Centre)
        .put(QStringLiteral("Начало периода"), Cell).put(QString(), Cell)
        .put(QStringLiteral("Конец периода"), Cell).upTo("Y", Cell)
        .merge("A", "I").merge("J", "N").merge("O", "S").merge("U", "V").merge("W", "Y");
    RowWriter(s, r, 18, l)
        .put(QStringLiteral("учета рабочего времени"), Title).upTo("I", Small)
        .upTo("S", Cell).put(QString(), Centre)
        .put(text(root, QStringLiteral("start")), Cell).put(QString(), Cell)
        .put(text(root, QStringLiteral("end")), Cell).upTo("Y", Cell)
        .merge("A", "I").merge("J", "N").merge("O", "S").merge("U", "V").merge("W", "Y");
    RowWriter(s, r, 16, l).put(QString(), Centre);
    // First of the six heading rows. A, B to C and D have no subheadings and merge 5 rows down to
    // the end of the heading; the other groups are divided by the rows that follow.
    RowWriter(s, r, 16, l)
        .put(QStringLiteral("№"), Grid).put(QStringLiteral("ФИО"), Grid).put(QString(), Grid)
        .put(QStringLiteral("Таб. номер"), Grid)
        .put(QStringLiteral("Отметки о явках и неявках на работу по числам месяца"), Grid).upTo("T", Grid)
        .put(QStringLiteral("Отработано за"), Grid).put(QString(), Grid)
        .put(QStringLiteral("Данные для начисления заработной платы по видам и направлениям затрат"), Grid)
        .upTo("AB", Grid).put(QStringLiteral("Неявки по причинам"), Grid).upTo("AF", Grid)
        .merge("A", "A", 5).merge("B", "C", 5).merge("D", "D", 5).merge("E", "T").merge("U", "V")
        .merge("W", "AB").merge("AC", "AF");
    {
        // Named because the loop needs the writer across several statements. The braces end this
        // row before the next writer begins one.
        RowWriter row(s, r, 16, l);
        row.upTo("D", Grid);
        for (int day = 1; day <= 15; ++day)
            row.put(QString::number(day), Grid);
        // Fifteen days fill E to S, and the X takes T, which only the second half of a 31-day
        // month uses. From here to the end of the heading five rows remain: the days take two of
        // them, U and V three, and AC to AF all five.
        row.put(QStringLiteral("X"), Grid).put(QStringLiteral("Половину \n мес. (1,2)"), Grid)
            .put(QStringLiteral("Месяц"), Grid).put(QStringLiteral("Код вида оплаты"), Grid).upTo("AB", Grid)
            .put(QStringLiteral("Код"), Grid).put(QStringLiteral("Дни \n (часы)"), Grid)
            .put(QStringLiteral("Код"), Grid).put(QStringLiteral("Дни \n (часы)"), Grid)
            .mergeEach("E", "T", 1).merge("U", "U", 2).merge("V", "V", 2).merge("W", "AB").mergeEach("AC", "AF", 4);
    }
    RowWriter(s, r, 16, l).upTo("V", Grid).put(QStringLiteral("Корреспондирующий счет"), Grid).upTo("AF", Grid)
        .merge("W", "AB");
    {
        RowWriter row(s, r, 16, l);
        row.upTo("D", Grid);
        for (int day = 16; day <= 31; ++day)
            row.put(QString::number(day), Grid);
        // U and V lie here under the three-row merges begun two rows above. W to AB then get the
        // same three titles twice, and these and the days merge down to the last heading row.
        row.upTo("V", Grid);
        for (int twice = 0; twice < 2; ++twice) {
            row.put(QStringLiteral("код \n вида \n оплаты"), Grid).put(QStringLiteral("корр. \n счет"), Grid)
                .put(QStringLiteral("дни \n (часы)"), Grid);
        }
        row.upTo("AF", Grid).mergeEach("E", "T", 2).mergeEach("W", "AB", 2);
    }
    // The last two heading rows name what U and V hold in the body: days above, hours below.
    RowWriter(s, r, 16, l).upTo("T", Grid).put(QStringLiteral("Дни"), Grid).upTo("AF", Grid).merge("U", "V");
    RowWriter(s, r, 16, l).upTo("T", Grid).put(QStringLiteral("Часы"), Grid).upTo("AF", Grid).merge("U", "V");
}

// Writes 15 rows over columns A to AT: nine of titles and codes, then six of table heading, so the
// first employee starts at row 16. The code boxes sit in AR to AT, with their labels right-aligned
// in AH to AQ.
void header0504421(CWorksheet *s, int *r, const Looks &l, const QJsonObject &root)
{
    RowWriter(s, r, 16, l).put(QStringLiteral("ТАБЕЛЬ № _____"), TitleC).upTo("AQ", Small)
        .put(QStringLiteral("Код"), Grid).upTo("AT", Grid).merge("A", "AG").merge("AR", "AT");
    RowWriter(s, r, 16, l).put(QStringLiteral("учёта использования рабочего времени"), TitleC).upTo("AG", Small)
        .put(QStringLiteral("Форма по ОКУД"), Label).upTo("AQ", Small)
        .put(QStringLiteral("0504421"), Grid).upTo("AT", Grid)
        .merge("A", "AG").merge("AH", "AQ").merge("AR", "AT");
    // A missing start or end leaves its side of the hyphen empty.
    const QString period = text(root, QStringLiteral("start")) + QLatin1Char('-') + text(root, QStringLiteral("end"));
    RowWriter(s, r, 16, l).upTo("L", Centre).put(QStringLiteral("За период"), Centre).put(period, Centre)
        .upTo("AG", Centre).put(QStringLiteral("Дата"), Label).upTo("AQ", Small).upTo("AT", Grid)
        .merge("N", "S").merge("AH", "AQ").merge("AR", "AT");
    RowWriter(s, r, 16, l).upTo("AQ", Centre).upTo("AT", Grid).merge("AR", "AT");
    // The three lines differ only in their texts and in the code box, which is filled just for the
    // first. The texts are narrow literals, so fromUtf8() has to decode the Cyrillic.
    const struct
    {
        const char *left;
        const char *label;
        bool okpo;
    } lines[] = {
        { "Учреждение", "По ОКПО", true },
        { "Структурное подразделение", "Номер корректировки", false },
        { "Вид табеля", "Для формирования документа", false },
    };
    for (const auto &line : lines) {
        RowWriter(s, r, 16, l).put(QString::fromUtf8(line.left), Left).upTo("F", Centre).upTo("AG", Line)
            .put(QString::fromUtf8(line.label), Label).upTo("AQ", Small)
            .put(line.okpo ? PrintformWorkbook::okpoCode() : QString(), Grid).upTo("AT", Grid)
            .merge("A", "F").merge("G", "AG").merge("AH", "AQ").merge("AR", "AT");
    }
    RowWriter(s, r, 16, l).upTo("F", Centre)
        .put(QStringLiteral("(первичный - 0; корректирующий - 1,2 и т.д.)"), Caption).upTo("AE", Centre)
        .merge("A", "F").merge("G", "AG");
    RowWriter(s, r, 16, l).put(QString(), Centre);
    // First of six heading rows: A, B to J, K and L to M merge down through all of them, while N
    // to AT is one title above the 31 days and two totals.
    RowWriter(s, r, 16, l)
        .put(QStringLiteral("№"), Grid).put(QStringLiteral("ФИО"), Grid).upTo("J", Grid)
        .put(QStringLiteral("Таб. номер"), Grid).put(QStringLiteral("Должность (профессия)"), Grid).put(QString(), Grid)
        .put(QStringLiteral("Отметки о явках и неявках на работу по числам месяца"), Grid).upTo("AT", Grid)
        .merge("A", "A", 5).merge("B", "J", 5).merge("K", "K", 5).merge("L", "M", 5).merge("N", "AT");
    {
        RowWriter row(s, r, 16, l);
        row.upTo("M", Grid);
        for (int day = 1; day <= 15; ++day)
            row.put(qint64(day), Grid);
        // Days 1 to 15 fill N to AB, so this total lands in AC; days 16 to 31 then fill AD to AS
        // and the month's total AT. columnWidths() makes exactly AC and AT wider, so a shift here
        // needs a change there.
        row.put(QStringLiteral("Итого \n дней \n (чаов) \n явок \n (неявок) \n с 1 по 15"), Grid);
        for (int day = 16; day <= 31; ++day)
            row.put(qint64(day), Grid);
        row.put(QStringLiteral("Итого \n дней \n (чаов) \n явок \n (неявок) \n за месяц"), Grid)
            .mergeEach("N", "AT", 4);
    }
    // The bordered cells under the merges that reach 4 rows down from the day row.
    for (int i = 0; i < 4; ++i)
        RowWriter(s, r, 16, l).upTo("AT", Grid);
}

// One employee takes four rows: the "c" keys of days 1 to 15 with their "h" keys below, then the
// same for 16 to 31. U changes with each row, from days_first to hours_second. V holds days_all
// merged over the first two rows and hours_all over the last two, hence its two separate merges.
// The eight pairs of abs keys go two to a row in AC to AF.
void bodyT13(CWorksheet *s, int *r, const Looks &l, const QJsonObject &record, qint64 number)
{
    auto key = [&record](const char *name) { return text(record, QLatin1String(name)); };
    RowWriter(s, r, 16, l).put(number, Grid).put(key("fio"), GridLeft).upTo("D", Grid)
        .keys(record, "c", 1, 15, Grid).put(QStringLiteral("X"), Grid)
        .put(key("days_first"), Grid).put(key("days_all"), Grid).upTo("AB", Grid)
        .put(key("abs1_code"), Grid).put(key("abs1_val"), Grid).put(key("abs2_code"), Grid).put(key("abs2_val"), Grid)
        .merge("A", "A", 3).merge("B", "C", 3).merge("D", "D", 3).merge("V", "V", 1);
    RowWriter(s, r, 16, l).upTo("D", Grid).keys(record, "h", 1, 15, Grid).put(QStringLiteral("X"), Grid)
        .put(key("hours_first"), Grid).upTo("AB", Grid)
        .put(key("abs3_code"), Grid).put(key("abs3_val"), Grid).put(key("abs4_code"), Grid).put(key("abs4_val"), Grid);
    RowWriter(s, r, 16, l).upTo("D", Grid).keys(record, "c", 16, 31, Grid)
        .put(key("days_second"), Grid).put(key("hours_all"), Grid).upTo("AB", Grid)
        .put(key("abs5_code"), Grid).put(key("abs5_val"), Grid).put(key("abs6_code"), Grid).put(key("abs6_val"), Grid)
        .merge("V", "V", 1);
    RowWriter(s, r, 16, l).upTo("D", Grid).keys(record, "h", 16, 31, Grid)
        .put(key("hours_second"), Grid).upTo("AB", Grid)
        .put(key("abs7_code"), Grid).put(key("abs7_val"), Grid).put(key("abs8_code"), Grid).put(key("abs8_val"), Grid);
}

// One employee takes two rows, the "c" keys above the "h" keys. The totals come ready from the
// record, such as "c01_15" for AC and "c16_31" for AT; nothing is summed here. A to M are merged
// over both rows, so the second starts with blanks up to M.
void body0504421(CWorksheet *s, int *r, const Looks &l, const QJsonObject &record, qint64 number)
{
    RowWriter(s, r, 16, l).put(number, Grid7).put(text(record, QStringLiteral("fio")), GridLeft).upTo("K", Grid7)
        .put(text(record, QStringLiteral("post")), Grid7).put(QString(), Grid7)
        .keys(record, "c", 1, 15, Grid7).put(text(record, QStringLiteral("c01_15")), Grid7)
        .keys(record, "c", 16, 31, Grid7).put(text(record, QStringLiteral("c16_31")), Grid7)
        .merge("A", "A", 1).merge("B", "J", 1).merge("K", "K", 1).merge("L", "M", 1);
    RowWriter(s, r, 16, l).upTo("M", Grid7)
        .keys(record, "h", 1, 15, Grid7).put(text(record, QStringLiteral("h01_15")), Grid7)
        .keys(record, "h", 16, 31, Grid7).put(text(record, QStringLiteral("h16_31")), Grid7);
}

// Writes 8 rows: two empty ones, then two signature blocks of three rows, the second with the
// right side only. In a block the first row merges each field with the row below, the second
// underlines it and the third puts the captions beneath. The column runs of the three rows must
// therefore agree, such as W to Y, AA to AB and AD to AF.
void footerT13(CWorksheet *s, int *r, const Looks &l)
{
    const QString post = QStringLiteral("(должность)");
    const QString sign = QStringLiteral("(подпись)");
    const QString name = QStringLiteral("(расшифровка)");
    emptyRows(s, r, 2);
    RowWriter(s, r, 16, l).put(QStringLiteral("Ответственное лицо"), Text).upTo("T", Text)
        .put(QStringLiteral("Руководитель подразделения"), Text).upTo("AC", Text)
        .merge("A", "B", 1).merge("C", "D", 1).merge("F", "K", 1).merge("M", "S", 1).merge("U", "V", 1)
        .merge("W", "Y", 1).merge("AA", "AB", 1).merge("AD", "AF", 1);
    RowWriter(s, r, 16, l).upTo("B", Text).upTo("D", Line).put(QString(), Text).upTo("K", Line).put(QString(), Text)
        .upTo("S", Line).upTo("V", Text).upTo("Y", Line).put(QString(), Text).upTo("AB", Line).put(QString(), Text)
        .upTo("AF", Line);
    RowWriter(s, r, 16, l).upTo("B", Text).put(post, Caption).upTo("E", Text).put(sign, Caption).upTo("L", Text)
        .put(name, Caption).upTo("V", Text).put(post, Caption).upTo("Z", Text).put(sign, Caption).upTo("AC", Text)
        .put(name, Caption).upTo("AF", Text)
        .merge("C", "D").merge("F", "K").merge("M", "S").merge("W", "Y").merge("AA", "AB").merge("AD", "AF");
    RowWriter(s, r, 16, l).upTo("T", Text).put(QStringLiteral("Работник \n кадровой службы"), Text).upTo("AC", Text)
        .merge("U", "V", 1).merge("W", "Y", 1).merge("AA", "AB", 1).merge("AD", "AF", 1);
    RowWriter(s, r, 16, l).upTo("V", Text).upTo("Y", Line).put(QString(), Text).upTo("AB", Line).put(QString(), Text)
        .upTo("AF", Line);
    RowWriter(s, r, 16, l).upTo("V", Text).put(post, Caption).upTo("Z", Text).put(sign, Caption).upTo("AC", Text)
        .put(name, Caption).upTo("AF", Text)
        .merge("W", "Y").merge("AA", "AB").merge("AD", "AF");
}

// Writes 10 rows: two empty ones, then eight with two signature blocks in A to S beside one framed
// box in U to AT. The frame is made of single cells: Box on top, EdgeL in U and EdgeR in AT on
// each row between, EdgeLB and EdgeRB with Line at the bottom. A row without its edge cells would
// leave a gap in it.
void footer0504421(CWorksheet *s, int *r, const Looks &l)
{
    const QString post = QStringLiteral("(должность)");
    const QString sign = QStringLiteral("(подпись)");
    const QString name = QStringLiteral("(расшифровка)");
    // The signature lines of the left half and the right box's edge.
    auto lines = [&](RowWriter &row) {
        // The writer comes by reference because a copy would end and count the row a second time
        // in its destructor. A temporary cannot bind to that reference, so both callers name their
        // writer inside a block.
        row.upTo("D", Text).upTo("I", Line).put(QString(), Text).upTo("M", Line).put(QString(), Text)
            .upTo("S", Line).put(QString(), Text).put(QString(), EdgeL).upTo("AS", Text).put(QString(), EdgeR);
    };
    emptyRows(s, r, 2);
    RowWriter(s, r, 16, l).put(QStringLiteral("Ответственный исполнитель"), TextLeft).upTo("T", Text)
        .put(QStringLiteral("Отметка бухгалтерии о принятии настоящего табеля"), Box).upTo("AT", Box)
        .merge("A", "D", 1).merge("E", "I", 1).merge("K", "M", 1).merge("O", "S", 1).merge("U", "AT", 1);
    {
        RowWriter row(s, r, 16, l);
        lines(row);
    }
    RowWriter(s, r, 16, l).upTo("D", Text).put(post, Caption).upTo("J", Text).put(sign, Caption).upTo("N", Text)
        .put(name, Caption).upTo("T", Text).put(QString(), EdgeL).put(QStringLiteral("Испольнитель"), TextLeft)
        .upTo("AS", Text).put(QString(), EdgeR)
        .merge("E", "I").merge("K", "M").merge("O", "S")
        .merge("V", "AA", 1).merge("AB", "AE", 1).merge("AG", "AL", 1).merge("AN", "AS", 1);
    RowWriter(s, r, 16, l).upTo("T", Text).put(QString(), EdgeL).upTo("AA", Text).upTo("AE", Line)
        .put(QString(), Text).upTo("AL", Line).put(QString(), Text).upTo("AS", Line).put(QString(), EdgeR);
    RowWriter(s, r, 16, l).put(QStringLiteral("Исполнитель"), TextLeft).upTo("T", Text).put(QString(), EdgeL)
        .upTo("AA", Text).put(post, Caption).upTo("AF", Text).put(sign, Caption).upTo("AM", Text)
        .put(name, Caption).upTo("AS", Text).put(QString(), EdgeR)
        .merge("A", "D", 1).merge("E", "I", 1).merge("K", "M", 1).merge("O", "S", 1)
        .merge("AB", "AE").merge("AG", "AL").merge("AN", "AS");
    {
        RowWriter row(s, r, 16, l);
        lines(row);
    }
    // In the box the date is left as blanks: V to W and Y to AC underlined, the printed "20" in
    // AD, then AE to AF underlined before the "г." in AG.
    RowWriter(s, r, 16, l).upTo("D", Text).put(post, Caption).upTo("J", Text).put(sign, Caption).upTo("N", Text)
        .put(name, Caption).upTo("T", Text).put(QString(), EdgeL).upTo("W", Line).put(QString(), Text)
        .upTo("AC", Line).put(QStringLiteral("20"), Caption).upTo("AF", Line).put(QStringLiteral("г."), Caption)
        .upTo("AS", Text).put(QString(), EdgeR)
        .merge("E", "I").merge("K", "M").merge("O", "S").merge("Y", "AC").merge("AE", "AF");
    RowWriter(s, r, 16, l).upTo("T", Text).put(QString(), EdgeLB).upTo("AS", Line).put(QString(), EdgeRB)
        .merge("V", "AT");
}

// Used by both okpoCode() and setOkpoCode(), so that one finds what the other stored.
const QString okpoKey = QStringLiteral("Timesheet/okpo");

} // namespace

// A zero or negative count adds nothing, which RowWriter::upTo() counts on when its column is
// already filled. The style is an index in the workbook's style list, not a look.
void DrawEmptyCells(CWorksheet *sheet, int count, size_t style)
{
    for (int i = 0; i < count; ++i)
        sheet->AddCell(QString(), style);
}

// The looks are registered before the first cell, since a cell names its style by index. The
// counter comes back 16 higher for T-13 and 15 higher for the other layout, which any form value
// but FormT13 gets.
int XLSXDrawHeader(int form, CWorkbook *book, CWorksheet *sheet, int *row, const QJsonObject &root)
{
    const Looks looks(book);
    if (form == PrintformWorkbook::FormT13)
        headerT13(sheet, row, looks, root);
    else
        header0504421(sheet, row, looks, root);
    return 1;
}

// Numbers the records from 1 in array order. Without a "records" array no row is written; an
// element that is not an object still takes a numbered block of blank cells. Each record adds 4
// rows in T-13 and 2 in the other form.
int XLSXDrawBody(int form, CWorkbook *book, CWorksheet *sheet, int *row, const QJsonObject &root)
{
    const Looks looks(book);
    const QJsonArray records = root.value(QLatin1String("records")).toArray();
    qint64 number = 0;
    for (const QJsonValue &value : records) {
        const QJsonObject record = value.toObject();
        if (form == PrintformWorkbook::FormT13)
            bodyT13(sheet, row, looks, record, ++number);
        else
            body0504421(sheet, row, looks, record, ++number);
    }
    return 1;
}

// Needs the counter as the body left it, because its merges lie below the last employee: with two
// records in T-13 it starts after 16 + 2 * 4 = 24 rows.
int XLSXDrawFooter(int form, CWorkbook *book, CWorksheet *sheet, int *row)
{
    const Looks looks(book);
    if (form == PrintformWorkbook::FormT13)
        footerT13(sheet, row, looks);
    else
        footer0504421(sheet, row, looks);
    return 1;
}

namespace PrintformWorkbook {

// The comparison is exact, so "t13" or a missing type gives Form0504421.
int formKind(const QJsonObject &root)
{
    return root.value(QLatin1String("type")).toString() == QLatin1String("T13") ? FormT13 : Form0504421;
}

// Expands the runs into one entry per column: 32 for T-13, A to AF, and 46 for the other form, A
// to AT, the same columns the layouts fill.
QVector<XlsxKit::ColumnWidth> columnWidths(int form)
{
    struct Run
    {
        const char *first;
        const char *last;
        // Relative to column A, which has factor 1 in both tables.
        double factor;
    };
    static const Run t13[] = { { "A", "A", 1 }, { "B", "C", 3 }, { "D", "D", 2 }, { "E", "T", 0.75 },
        { "U", "V", 2 }, { "W", "AF", 1.6 } };
    static const Run f0504421[] = { { "A", "A", 1 }, { "B", "J", 0.75 }, { "K", "M", 1.5 }, { "N", "AB", 0.85 },
        { "AC", "AC", 1.75 }, { "AD", "AS", 0.85 }, { "AT", "AT", 1.75 } };
    QVector<XlsxKit::ColumnWidth> widths;
    auto add = [&widths](const Run *runs, int count) {
        for (int i = 0; i < count; ++i) {
            // Both ends are included: "B" to "C" with factor 3 gives columns 1 and 2, each 15 * 3
            // / 3.5, about 12.86, wide.
            for (int col = column(runs[i].first); col <= column(runs[i].last); ++col)
                widths.append({ col, col, 15 * runs[i].factor / 3.5 });
        }
    };
    // The counts are taken here, where the tables are still arrays; inside the lambda they are
    // pointers and sizeof would no longer give the table's size.
    if (form == FormT13)
        add(t13, int(sizeof t13 / sizeof *t13));
    else
        add(f0504421, int(sizeof f0504421 / sizeof *f0504421));
    return widths;
}

// Read anew on each call. Without the key the result is an empty string and the code box stays
// blank.
QString okpoCode()
{
    const QSettings settings(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("Tessarin"),
        QStringLiteral("Client"));
    return settings.value(okpoKey).toString();
}

// The system scope is common to all users of the machine, so a new code applies to each of them.
void setOkpoCode(const QString &code)
{
    QSettings settings(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("Tessarin"),
        QStringLiteral("Client"));
    settings.setValue(okpoKey, code);
}

bool write(const QJsonObject &root, const QString &fileName)
{
    // Asked once and used for the widths and all three steps, so that columns and layout belong to
    // the same form.
    const int form = formKind(root);
    CWorkbook book { QString() };
    CWorksheet *sheet = book.CreateSheet(QStringLiteral("T-13"), columnWidths(form));
    if (!sheet)
        return false;
    // Starts at zero and runs through the three steps; resetting it or changing their order would
    // put the merges on the wrong rows.
    int row = 0;
    XLSXDrawHeader(form, &book, sheet, &row, root);
    XLSXDrawBody(form, &book, sheet, &row, root);
    XLSXDrawFooter(form, &book, sheet, &row);
    return book.Save(fileName);
}

} // namespace PrintformWorkbook
