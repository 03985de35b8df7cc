#pragma once
#include <QVariant>
#include <QVector>

// One record of an id-keyed collection: its values in the order of the
// collection's field list.
struct CObjectCollectionItem
{
    QVector<QVariant> values;
};
