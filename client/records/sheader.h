#pragma once
#include <QString>

// One column of a record set: a plain column ("Std") names the field that
// holds its value; any other type makes a link column whose name is the stem
// of its companion fields ("_id", "_name", ...).
struct SHeader
{
    SHeader() = default;
    SHeader(const QString &name, const QString &caption, const QString &type)
        : caption(caption)
        , name(name)
        , type(type)
    { }

    bool isPlain() const { return type == QLatin1String("Std"); }

    QString caption;
    QString name;
    QString type;
};
