/*
 * Builds made-up print forms and timesheet exports for a month, from a fixed table of persons and
 * a rule that marks each day. A form request goes through isFormRequest to form, which picks a
 * report layout by module; an export goes through handles to call, which picks JSON or XML text.
 * Both ways end in a reply with a single row and column holding the document. The same filter
 * gives the same result, except that a month or year left out or unusable is taken from today's
 * date.
 */
#include "cpeerprintforms.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QByteArray xlsxFunction = "exportXlsx(params)";
const QByteArray xmlFunction = "exportXml(params)";
const int badParams = 3;

// Each entry is a name and a post. The position counts: mark gives the absence to index 1, and
// timesheet adds the absence fields to that same index. The file must stay in UTF-8, as these
// bytes are decoded with fromUtf8 and copied unchanged into the XML.
const char *const persons[][2] = {
    { "Иванов Иван Иванович", "Инженер" },
    { "Петрова Анна Сергеевна", "Бухгалтер" },
    { "Сидоров Павел Андреевич", "Охранник" },
    { "Кузнецова Мария Олеговна", "Оператор" },
};

QDate firstDay(const QVariantMap &filter)
{
    const QDate today = QDate::currentDate();
    const int month = filter.value("month", today.month()).toInt();
    const int year = filter.value("year", today.year()).toInt();
    const QDate day(year, month, 1);
    // An impossible date falls back as a whole: month 13 of another year gives the current month
    // of the current year, not that year with another month.
    return day.isValid() ? day : QDate(today.year(), today.month(), 1);
}

// Marks of a person's day: weekends off, one absence for the second person.
QString mark(const QDate &day, int person)
{
    // Weekends are tested first, so an absence day that falls on a Saturday or Sunday is marked as
    // a day off. Qt counts Monday as 1, which makes 6 and 7 the weekend.
    if (day.dayOfWeek() >= 6)
        return QStringLiteral("В");
    if (person == 1 && day.day() >= 10 && day.day() <= 12)
        return QStringLiteral("Б");
    return QStringLiteral("Я");
}

QJsonObject rect(int x, int y, int w, int h, const QString &text, const QJsonObject &extra = {})
{
    QJsonObject item { { "type", "rectangle" }, { "x", x }, { "y", y }, { "width", w }, { "height", h },
        { "text", text } };
    // Inserted after the basic keys, so an extra of the same name replaces the basic value.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        item.insert(it.key(), it.value());
    return item;
}

QJsonObject text(int x, int y, int w, int h, const QString &value, int size = 11, bool bold = false,
    const QString &align = QStringLiteral("left"))
{
    return { { "type", "text" }, { "x", x }, { "y", y }, { "width", w }, { "height", h }, { "value", value },
        { "size", size }, { "bold", bold }, { "align", align } };
}

QJsonObject line(int x, int y, int w)
{
    return { { "type", "line" }, { "x", x }, { "y", y }, { "width", w }, { "height", 1 } };
}

QJsonObject section(int oy, const QJsonArray &items)
{
    // One number serves as both the height of the section and its "oy".
    return { { "type", "section" }, { "oy", oy }, { "height", oy }, { "items", items } };
}

// Offsets count twice in a form: the halves of where things go.
QByteArray agreement()
{
    const int width = 700;
    QJsonArray sections;
    sections.append(section(90, { text(0, 10, width, 30, "СОГЛАСИЕ", 20, true, "center"),
                                    text(0, 25, width, 20, "на обработку персональных данных и выдачу пропуска", 12,
                                        false, "center") }));
    const char *const rows[][2] = { { "Фамилия, имя, отчество", "Иванов Иван Иванович" },
        { "Документ", "Паспорт 4510 123456" }, { "Организация", "ООО «Демо»" },
        { "Пропуск", "Постоянный, зоны: Главный вход/Офис" } };
    QJsonArray table;
    for (const auto &row : rows) {
        // The second cell has x 110 because offsets count twice: it begins at 220, where the first
        // cell ends, and its width of 480 takes it to the full 700. Four rows of 40 fill 160 of
        // the section's 180.
        table.append(QJsonObject { { "type", "block" }, { "height", 40 }, { "oy", 40 },
            { "items", QJsonArray { rect(0, 0, 220, 40, row[0], { { "background", "#eef1f7" }, { "bold", true } }),
                           rect(110, 0, 480, 40, row[1]) } } });
    }
    sections.append(section(180, table));
    sections.append(section(120, { text(0, 10, width, 80,
                                     "Я согласен на обработку моих персональных данных для оформления пропуска "
                                     "и учёта проходов в соответствии с правилами организации.",
                                     12) }));
    // By the same doubling the second line starts at 400 and ends at 650, inside the width of 700.
    sections.append(section(80, { line(0, 20, 250), text(0, 22, 250, 20, "(подпись)", 9, false, "center"),
                                    line(200, 20, 250), text(200, 22, 250, 20, "(дата)", 9, false, "center") }));
    return QJsonDocument(QJsonObject { { "type", "report" }, { "width", width }, { "items", sections } })
        .toJson(QJsonDocument::Compact);
}

QByteArray workTime(const QVariantMap &filter)
{
    const QDate first = firstDay(filter);
    const int days = first.daysInMonth();
    // Any form other than "0504421", a missing one included, is shown as T-13. The choice changes
    // the title alone; the table is the same for both.
    const QString form = filter.value("form").toString() == "0504421" ? QStringLiteral("0504421")
                                                                      : QStringLiteral("T-13");
    // Wide enough for the longest month: 220 for the name, 31 days of 26 and 60 for the totals
    // make 1086.
    const int width = 1100;
    const int nameWidth = 220;
    const int cell = 26;
    QJsonArray sections;
    QString title = QStringLiteral("ТАБЕЛЬ учёта рабочего времени (форма %1)").arg(form);
    const QString district = filter.value("district_name").toString();
    sections.append(section(70, { text(0, 5, width, 30, title, 18, true, "center"),
                                    text(0, 20, width, 20,
                                        QStringLiteral("за период %1 - %2%3")
                                            .arg(first.toString("dd.MM.yyyy"),
                                                first.addDays(days - 1).toString("dd.MM.yyyy"),
                                                district.isEmpty() ? QString() : ", " + district),
                                        12, false, "center") }));
    // The cells of a row all have x 0; each but the last carries an "ox" equal to its own width.
    // The header and the person rows must use the same widths in the same order, or the columns no
    // longer line up.
    QJsonArray head { rect(0, 0, nameWidth, 30, "Сотрудник", { { "bold", true }, { "background", "#e3e6ed" },
                                                                { "ox", nameWidth }, { "align", "center" } }) };
    for (int d = 1; d <= days; ++d)
        head.append(rect(0, 0, cell, 30, QString::number(d),
            { { "background", "#e3e6ed" }, { "ox", cell }, { "align", "center" } }));
    head.append(rect(0, 0, 60, 30, "Дни/часы", { { "background", "#e3e6ed" }, { "align", "center" } }));
    sections.append(section(30, head));
    for (int p = 0; p < int(sizeof persons / sizeof *persons); ++p) {
        QJsonArray row { rect(0, 0, nameWidth, 30, QString::fromUtf8(persons[p][0]), { { "ox", nameWidth } }) };
        int worked = 0;
        for (int d = 0; d < days; ++d) {
            const QString m = mark(first.addDays(d), p);
            // The comparison adds 1 for a working day and 0 for any other mark. Hours are taken as
            // 8 a day, so 21 days print as "21/168".
            worked += m == "Я";
            row.append(rect(0, 0, cell, 30, m,
                { { "ox", cell }, { "align", "center" }, { "background", m == "Я" ? "" : "#fff2cc" } }));
        }
        row.append(rect(0, 0, 60, 30, QStringLiteral("%1/%2").arg(worked).arg(worked * 8), { { "align", "center" } }));
        sections.append(section(30, row));
    }
    sections.append(section(90, { line(0, 25, 250), text(0, 27, 250, 20, "Ответственное лицо", 9, false, "center"),
                                    line(250, 25, 250), text(250, 27, 250, 20, "Руководитель", 9, false, "center") }));
    return QJsonDocument(QJsonObject { { "type", "report" }, { "width", width }, { "items", sections } })
        .toJson(QJsonDocument::Compact);
}

} // namespace

bool CPeerPrintforms::handles(const QByteArray &function)
{
    // call treats whatever is not the first of these as the second, so this test has to come
    // before it.
    return function == xlsxFunction || function == xmlFunction;
}

bool CPeerPrintforms::isFormRequest(const QVariantMap &request)
{
    // A missing "id" also reads as 0, so it is the "module" key in the filter that tells a form
    // from other requests.
    return request.value("id").toInt() == 0 && request.value("filter").toMap().contains("module");
}

// Takes the inner filter map, not the whole request. The agreement does not depend on the filter;
// the timesheet reads its month, year, form and district name from it. An unknown module gets an
// error and no document.
CPeerSectionStore::Answer CPeerPrintforms::form(const QVariantMap &filter)
{
    const QString module = filter.value("module").toString();
    QByteArray document;
    if (module == "Passes")
        document = agreement();
    else if (module == "VORN")
        document = workTime(filter);
    else
        return CPeerSectionStore::error(badParams, "Unknown print form");
    return CPeerSectionStore::reply("report", CPeerSectionStore::table({ { QString::fromUtf8(document) } }));
}

// Gives the records as JSON text, with the counts written as strings. Unlike workTime, it returns
// the requested form name as it came, empty when there was none.
QByteArray CPeerPrintforms::timesheet(const QVariantMap &filter)
{
    const QDate first = firstDay(filter);
    const int days = first.daysInMonth();
    QJsonArray records;
    for (int p = 0; p < int(sizeof persons / sizeof *persons); ++p) {
        QJsonObject record { { "fio", QString::fromUtf8(persons[p][0]) }, { "post", QString::fromUtf8(persons[p][1]) } };
        int daysFirst = 0, daysSecond = 0;
        // Runs to 31 whatever the month, so that each record has the same keys: in a month of 30
        // days "c31" and "h31" are there but empty.
        for (int d = 1; d <= 31; ++d) {
            const QString m = d <= days ? mark(first.addDays(d - 1), p) : QString();
            record.insert(QStringLiteral("c%1").arg(d), m);
            record.insert(QStringLiteral("h%1").arg(d), m == "Я" ? QStringLiteral("8") : QString());
            // The 15th still belongs to the first half. With 11 working days up to it and 10 after
            // it, the totals are 21 days and 88, 80 and 168 hours.
            if (m == "Я")
                (d <= 15 ? daysFirst : daysSecond) += 1;
        }
        record.insert("days_first", QString::number(daysFirst));
        record.insert("days_second", QString::number(daysSecond));
        record.insert("days_all", QString::number(daysFirst + daysSecond));
        record.insert("hours_first", QString::number(daysFirst * 8));
        record.insert("hours_second", QString::number(daysSecond * 8));
        record.insert("hours_all", QString::number((daysFirst + daysSecond) * 8));
        record.insert("c01_15", QString::number(daysFirst));
        record.insert("c16_31", QString::number(daysFirst + daysSecond));
        record.insert("h01_15", QString::number(daysFirst * 8));
        record.insert("h16_31", QString::number((daysFirst + daysSecond) * 8));
        if (p == 1) {
            record.insert("abs1_code", "Б");
            record.insert("abs1_val", "3");
        }
        records.append(record);
    }
    const QJsonObject root { { "type", filter.value("form").toString() },
        { "start", first.toString("dd.MM.yyyy") }, { "end", first.addDays(days - 1).toString("dd.MM.yyyy") },
        { "records", records } };
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Lists the persons and the month only, without the marks of the days. The names are already
// UTF-8, which is the encoding the XML header declares.
QByteArray CPeerPrintforms::xml(const QVariantMap &filter)
{
    const QDate first = firstDay(filter);
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<timesheet form=\""
        + filter.value("form").toString().toUtf8() + "\" month=\"" + first.toString("yyyy-MM").toUtf8() + "\">\r\n";
    for (const auto &person : persons)
        text += "  <person name=\"" + QByteArray(person[0]) + "\" post=\"" + QByteArray(person[1]) + "\"/>\r\n";
    return text + "</timesheet>\r\n";
}

CPeerSectionStore::Answer CPeerPrintforms::call(const QByteArray &function, const QVariantMap &params)
{
    const TParams maps = CPeerSectionStore::paramsList(params.value("params").toByteArray());
    // Exactly one map is expected; an empty list is refused here, before first() is called on it.
    // A map without a "filter" passes and gives the current month.
    if (maps.size() != 1)
        return CPeerSectionStore::error(badParams, "Bad parameters");
    const QVariantMap filter = maps.first().value("filter").toMap();
    const QByteArray text = function == xlsxFunction ? timesheet(filter) : xml(filter);
    return CPeerSectionStore::reply("text", CPeerSectionStore::table({ { QString::fromUtf8(text) } }));
}
