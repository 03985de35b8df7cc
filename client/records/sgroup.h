#pragma once
#include <QString>

// One level of a grouped tree: the field whose values make its nodes ("id":
// the records themselves), the section shown there, whether its nodes nest
// through a parent field, and the record the cached view leaves out.
struct SGroup
{
    int level = 0;
    QString name;
    QString type;
    bool hierarchical = false;
    int parentFilter = 0;
};
