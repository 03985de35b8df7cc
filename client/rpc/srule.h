/*
 * Holds a menu rule as plain data; the constructor leaves the flags and the server number at false
 * and 0.
 */
#pragma once
#include <QString>

// One menu rule of one server: a row of its "createConnection(void)" reply.
struct SRule
{
    // The category comes before the section, and both are strings, so swapped arguments would
    // still compile.
    SRule(const QString &category = QString(), const QString &section = QString(),
        const QString &caption = QString(), const QString &description = QString(),
        const QString &icon = QString(), int order = 0)
        : section(section)
        , category(category)
        , caption(caption)
        , description(description)
        , icon(icon)
        , order(order)
    { }

    QString section;
    QString category;
    QString caption;
    QString description;
    QString icon;
    bool enabled = false;
    bool extra1 = false;
    bool extra2 = false;
    bool extra3 = false;
    bool visible = false;
    int server = 0;
    int order = 0;
};
