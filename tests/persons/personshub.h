#pragma once
#include "cdatacollection.h"
#include "clighthub.h"
#include "cobjectlist.h"

#include <QHash>
#include <QPointer>
#include <QString>

// A light hub that also hands out shared record lists and data collections
// by section, as the application hub does for the persons pages.
class CPersonsHub : public CLightHub
{
    Q_OBJECT
public:
    using CLightHub::CLightHub;

    CObjectList *object(const QString &section) const override { return lists.value(section); }
    CDataCollection *collection(const QString &section) const override { return collections.value(section); }

    QHash<QString, QPointer<CObjectList>> lists;
    QHash<QString, QPointer<CDataCollection>> collections;
};
