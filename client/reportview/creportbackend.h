#pragma once
#include "creporttextcache.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <cstdio>

class CReportDataRecord;
class CReportField;
class CReportGroup;
class CReportMapIndex;
class CReportRecordSet;
class CReportResult;
class CReportRowIndex;
class CReportSettings;
class CReportUniqueIndex;
class QPrinter;

// The engine of one report view. In its worker thread it parses the report
// document, walks the group tree into a column of blocks, collects the
// charts' data and lays the blocks out; afterwards the GUI thread alone
// collapses, expands and shows it down to a level. Owns everything the
// parser made and every block.
class CReportBackend : public QObject
{
    Q_OBJECT
public:
    // 10000-unit band -> 100-unit band -> top of the first block beginning in it.
    using BandIndex = QMap<int, QMap<int, double>>;
    // Series name -> category label -> value.
    using ChartSeries = QMap<QString, QMap<QString, double>>;

    explicit CReportBackend(QObject *parent = nullptr);
    ~CReportBackend() override;

    void setSource(const QByteArray &source);

    void viewLevel(int level);
    void viewAll();

    const QMap<double, CReportMapIndex *> &map() const { return m_map; }
    const BandIndex &pages() const { return m_pages; }
    CReportResult *result() const { return m_result; }
    QString caption() const { return m_caption; }
    bool fixHeader() const { return m_fixHeader; }
    CReportMapIndex *headerIndex() const { return m_headerIndex; }
    int maxLevel() const { return m_maxLevel; }
    CReportSettings *settings() const { return m_settings; }
    QJsonObject filter() const { return m_filter; }
    QMap<int, CReportField *> fields() const { return m_fields; }
    QMap<int, CReportGroup *> groups() const { return m_groups; }

    // Every field's name -> its value type; of two fields with one name the higher number wins.
    QMap<QString, int> chartTypes() const;
    ChartSeries chartData(int chart) const;
    // Of a chart of the target indicator: each top-level group's label -> its own value.
    QMap<QString, double> chartGroupValues(int chart) const;

    // Page settings of printing and PDF; one set per engine, stored nowhere.
    struct PrintSettings
    {
        int orientation = 0; // 0 portrait, 1 landscape
        int pageSize = 0; // the printer's paper size code; 0 is A4
        double leftMargin = 10; // millimetres
        double rightMargin = 10;
        double topMargin = 10;
        double bottomMargin = 10;
    };
    PrintSettings printSettingsValues() const { return m_printSettings; }
    void setPrintSettingsValues(const PrintSettings &settings) { m_printSettings = settings; }
    // Gives a printer the print settings.
    void setupPrinter(QPrinter *printer) const;

    // The dialogs of the report's output.
    void printSettings();
    void print();
    void exportPdf();
    void exportXlsx();

    // The page loop: prints the laid-out report into a printer; answers the pages printed.
    int printPages(QPrinter &printer);
    // Prints into a PDF file of that very name.
    int exportPdfTo(const QString &fileName);
    // Writes the workbook into a file of that very name; false when nothing was
    // saved, and false with an error() when the sheet had to be cut at its last column.
    bool exportXlsxTo(const QString &fileName);
    static FILE *createXlsxFile(const QString &fileName);

    // The page width in device units that the report is scaled to: whole 21-unit steps.
    static int printableWidth(int pageWidth);
    // The caption as a sheet title.
    static QString sheetTitle(const QString &caption);
    // The name chosen for the workbook, with ".xlsx" appended when it lacks it.
    static QString xlsxFileName(const QString &chosen);

    // Ends a build early, from any thread: the build looks at it between
    // chunks of the document's rows while parsing and between the rows while
    // walking. A stopped build keeps nothing, shows nothing and emits no updated().
    void requestStop() { m_stopped = true; }
    bool stopRequested() const { return m_stopped; }

    // How far the build in the worker thread has come; read from any thread.
    enum class Stage { Waiting, Parsing, Walking, Done };
    Stage stage() const { return m_stage; }

    void appendMapIndex(CReportMapIndex *block);
    // What the rows measure their cells through while they are made.
    CReportTextCache *textCache() { return &m_textCache; }

signals:
    void updated();
    void geometryChanged();
    void error(const QString &caption, const QString &text);

public slots:
    void started();
    void finished();
    void collapsed(CReportRowIndex *row);
    void expanded(CReportRowIndex *row);

private:
    class Placement;

    void update();
    // Ends a build on a stop request.
    void finishStopped();
    void prepareCharts();
    void collectChartData(const CReportUniqueIndex *node);
    void walkGroup(CReportUniqueIndex *node, int level, QList<int> *groupFields);
    void appendRecord(const CReportDataRecord *record, int level, int groupColumns);
    bool anyIndicatorSorted() const;
    void updateMapIndexes();
    // Lays out again after a change of what is shown and says so.
    void relayout();
    void clear();

    int m_maxLevel = 0;
    BandIndex m_pages;
    QList<CReportMapIndex *> m_indexes;
    QMap<double, CReportMapIndex *> m_map;
    QMap<int, CReportField *> m_fields;
    QMap<int, CReportGroup *> m_groups;
    CReportRecordSet *m_recordSet = nullptr;
    CReportResult *m_result = nullptr;
    QString m_caption;
    bool m_fixHeader = false;
    bool m_limited = false;
    QJsonObject m_filter;
    CReportSettings *m_settings = nullptr;
    double m_reportHeight = 0;
    CReportMapIndex *m_headerIndex = nullptr;
    QByteArray m_source;
    QList<ChartSeries> m_chartData;
    QList<QMap<QString, double>> m_chartGroupValues;
    QList<QList<CReportField *>> m_chartFields;
    // Only membership counts, so a relayout stays linear in the blocks.
    QSet<CReportRowIndex *> m_collapsed;
    CReportTextCache m_textCache;
    PrintSettings m_printSettings;
    std::atomic<bool> m_stopped { false };
    std::atomic<Stage> m_stage { Stage::Waiting };
};
