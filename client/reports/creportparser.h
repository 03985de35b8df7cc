#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

class CReportChartSettings;
class CReportField;
class CReportGroup;
class CReportRecordSet;
class CReportResult;
class CReportTableSettings;

// Reads a report document into the report model in one pass over its rows.
// It frees nothing it made: the fields, groups, record set, totals and
// settings belong to whoever takes them. A stop request, asked between
// chunks of rows, ends the reading; a stopped parser keeps nothing.
class CReportParser
{
public:
    using StopRequest = std::function<bool()>;

    explicit CReportParser(const QByteArray &source, const StopRequest &stopRequested = {});
    CReportParser(const CReportParser &) = delete;
    CReportParser &operator=(const CReportParser &) = delete;

    QMap<int, CReportField *> fields() const { return m_fields; }
    QMap<int, CReportGroup *> groups() const { return m_groups; }
    // Both null when the text was not JSON.
    CReportResult *result() const { return m_result; }
    CReportRecordSet *recordSet() const { return m_recordSet; }
    QString caption() const { return m_caption; }
    bool fixHeader() const { return m_fixHeader; }
    bool limited() const { return m_limited; }
    QJsonObject filter() const { return m_filter; }
    QList<CReportChartSettings *> chartsSettings() const { return m_chartsSettings; }
    CReportTableSettings *tableSettings() const { return m_tableSettings; }
    // The reading ended on a stop request: nothing was made.
    bool wasStopped() const { return m_stopped; }

private:
    bool stopped();
    // Frees what was made so far, as after a document that cannot be read.
    void discard();
    // The rows of the "values" array at [begin, end) of the text, a chunk at a time.
    bool readRows(const char *data, int begin, int end);
    // The texts of every aggregate cell of the group tree and the totals, once all rows are in.
    void updateAggregateTexts();
    void createFields();
    void createGroups();
    void createResults();
    bool createRecordSet();
    void createSettings();
    void createFilter();

    QJsonObject m_root;
    QJsonObject m_filter;
    QMap<int, CReportField *> m_fields;
    QMap<int, CReportGroup *> m_groups;
    CReportResult *m_result = nullptr;
    CReportRecordSet *m_recordSet = nullptr;
    QString m_caption;
    bool m_fixHeader = false;
    bool m_limited = false;
    QList<CReportChartSettings *> m_chartsSettings;
    CReportTableSettings *m_tableSettings = nullptr;
    StopRequest m_stopRequested;
    bool m_stopped = false;
};
