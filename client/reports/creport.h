#pragma once
#include "cobjectitem.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

// The record of a report template (section "Reports") on one server, and the
// requests made from it: a report by day, over a period, at a moment or a
// plain one (the print forms), and the XML and XLSX exports. Each request
// travels over a connection of its own; the one-cell reply is stored as the
// text of its kind and announced by its signal. Bracketed event phrases in a
// report text are translated before it is stored. GUI thread only.
class CReport : public CObjectItem
{
    Q_OBJECT
public:
    explicit CReport(QObject *parent = nullptr);
    CReport(QObject *parent, int id, int server);

    // By day. With no server yet, the hub's first server is taken and kept;
    // without any, nothing is sent.
    Q_INVOKABLE void createReport(const QDate &day, QVariantMap params, QVariantMap descriptions);
    Q_INVOKABLE void createReport(
        const QDateTime &start, const QDateTime &end, QVariantMap params, QVariantMap descriptions);
    Q_INVOKABLE void createReportInMoment(const QDateTime &moment, QVariantMap params, QVariantMap descriptions);
    // Record id 0, the map as both filter and description.
    Q_INVOKABLE void createReport(const QVariantMap &params);
    Q_INVOKABLE void exportReport(const QVariantMap &params);
    Q_INVOKABLE void exportXlsx(const QVariantMap &params);

    Q_INVOKABLE QString html() const { return reportText; }
    Q_INVOKABLE QString xml() const { return xmlText; }
    Q_INVOKABLE QString xlsx() const { return xlsxText; }
    // The page prints and exports through its report browser.
    Q_INVOKABLE void print() { }
    Q_INVOKABLE void printToPDF() { }

    // Every event marker of the text replaced by its translation, in one pass.
    static QString translateMarkers(const QString &text);
    // The markers in the order they are applied.
    static QStringList markers();

    static void createReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);
    static void xmlReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);
    static void xlsxReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);

signals:
    void ready();
    void exported();
    void xlsxReady();

private:
    enum Kind { Report, XmlExport, XlsxExport };

    void sendReport(int id, const QVariantMap &filter, const QVariantMap &descriptions);
    void sendExport(const QString &function, CRpc::Callback callback, const QVariantMap &params);
    // The object of a reply that is to be read, with its first cell as text;
    // null when the reply is ignored, failed (shown) or carries no value.
    static CReport *accepted(CRpcProvider *provider, int server, bool success, const QByteArray &data,
        Kind kind, QString *text);
    static void storeExport(CRpcProvider *provider, int server, bool success, const QByteArray &data, Kind kind);

    QString reportText;
    QString xmlText;
    QString xlsxText;
};
