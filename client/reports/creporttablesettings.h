#pragma once
#include <QJsonObject>

// The document's "table" settings; no block depends on them yet.
class CReportTableSettings
{
public:
    explicit CReportTableSettings(bool visible = true);

    static CReportTableSettings *fromJson(QJsonObject *table);

    bool visible() const { return m_visible; }

private:
    bool m_visible = true;
};
