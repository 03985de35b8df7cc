#pragma once
#include "cconverter.h"
#include "cjournalmodel.h"
#include "cpeerscenario.h"

#include <QStringList>

// Journal models filled without a server: the map header of columns
// ("name:type") and one page handed to the reply callbacks.
namespace {

inline QByteArray headerOf(const QStringList &columns)
{
    QStringList fields;
    for (const QString &column : columns) {
        const QString name = column.section(':', 0, 0);
        if (column.section(':', 1) == "Std")
            fields << name;
        else
            fields << name + "_id" << name + "_name";
    }
    return (columns.join('\n') + "\n&" + fields.join('\n')).toUtf8();
}

const QStringList eventColumns { "id:Std", "period:Std", "type:Std", "direction:Std", "person:Persons",
    "post:Posts", "district:Districts", "device:SkudDevices", "channel:SkudChannels", "body:Std",
    "temperature:Std", "category:Std" };
const QStringList intercomColumns { "id:Std", "period:Std", "type:Std", "abonent:Abonents", "abonent_number:Std",
    "device:IntercomDevices", "person:Persons", "info:Std" };
const QStringList activityColumns { "id:Std", "period:Std", "operation:Std", "user:Users", "section:Std",
    "object_name:Std", "data:Std" };

// The map and one page, as the replies of the server hand them over.
inline void load(CJournalModel &model, const QStringList &columns, const TRows &rows, int offset = 0)
{
    CJournalModel::mapReply(&model, 1, true, headerOf(columns), CConverter::array(offset + rows.size()));
    CJournalModel::pageReply(&model, 1, true, {},
        CConverter::array(QVariantMap { { "data", CPeerScenario::table(rows) }, { "offset", offset } }));
}

} // namespace
