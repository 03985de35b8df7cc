/*
 * Turns the name of a pressed button into a record and server, and a moment into the journal
 * filter for its day. The page decides which part of the name holds the server.
 */
#include "openertargets.h"

#include <QStringList>

namespace {

int number(const QStringList &parts, int index)
{
    return parts.at(index).toInt(); // text that is no number gives 0
}

} // namespace

std::optional<SObjectTarget> objectTarget(ObjectPage page, const QString &name, bool inScreen)
{
    const QStringList parts = name.split(QLatin1Char('_'));
    if (parts.size() < 3)
        return std::nullopt;
    SObjectTarget target;
    target.id = number(parts, 1);
    switch (page) {
    // "v_12_icon_3" gives id 12 and server 3; the third part is not read.
    case ObjectPage::Vizor:
        if (parts.size() < 4)
            return std::nullopt;
        target.server = number(parts, 3);
        break;
    case ObjectPage::Plan:
        target.server = number(parts, 2);
        break;
    case ObjectPage::Observer:
        // In a screen, "o_0_x_5" takes server 5 from the fourth part; "o_7_2" takes server 2 from
        // the third.
        if (inScreen && target.id <= 0) {
            if (parts.size() < 4)
                return std::nullopt;
            target.server = number(parts, 3);
        } else {
            target.server = number(parts, 2);
        }
        break;
    case ObjectPage::Report:
        // "r_9_4" is record 9 on server 4, while "r_0_sales_4" is form "sales" on server 4.
        if (target.id >= 1) {
            target.server = number(parts, 2);
        } else {
            if (parts.size() < 4)
                return std::nullopt;
            target.form = parts.at(2);
            target.server = number(parts, 3);
        }
        break;
    }
    return target;
}

QVariantMap journalFilter(Journal journal, const QDateTime &now)
{
    const QDate day = now.date();
    const QDateTime end(day, QTime(23, 59, 59));
    return {
        { QStringLiteral(":filter"), journalPeriodCondition(journal, QDateTime(day, QTime(0, 0, 0)), end) },
        { QStringLiteral(":finish"), end.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) },
    };
}
