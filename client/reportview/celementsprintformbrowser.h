#pragma once
#include <QJsonObject>
#include <QQuickPaintedItem>
#include <QRect>

class QPrinter;

// The print form a server laid out (an agreement, a timesheet): parsed from
// its JSON text, painted on screen one form unit to a pixel, printed on A4
// scaled to the page width and saved as PDF. Timesheet texts are also
// written as workbooks.
class CElementsPrintformBrowser : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QString data READ data WRITE setData NOTIFY dataChanged)
    Q_PROPERTY(int reportHeight READ reportHeight NOTIFY reportHeightChanged)
    Q_PROPERTY(int orientation READ orientation WRITE setOrientation NOTIFY orientationChanged)
public:
    explicit CElementsPrintformBrowser(QQuickItem *parent = nullptr);

    QString data() const { return m_data; }
    void setData(const QString &text);
    int reportHeight() const { return m_reportHeight; }
    int formWidth() const { return m_formWidth; }
    int orientation() const { return m_orientation; }
    void setOrientation(int value);

    Q_INVOKABLE void print();
    Q_INVOKABLE void exportPdf();
    Q_INVOKABLE void exportXlsx(const QString &content);

    // PDF of the shown form into the file named exactly so.
    void exportPdfTo(const QString &fileName);
    // A printer of high resolution on A4 in the browser's orientation.
    void setupPrinter(QPrinter &printer) const;
    // Paints the form on the printer's pages; the scale applied (0: none).
    double printPages(QPrinter &printer);

    void paint(QPainter *painter) override;

signals:
    void dataChanged();
    void reportHeightChanged();
    void orientationChanged();

private:
    // An area as x, y, width and height; on screen the page cursor has no extent.
    struct Area
    {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    void calcParams();
    void paintReport(QPainter *painter, QPrinter *printer, const Area &page, double scale);
    void paintChildren(QPainter *painter, const QJsonValue &items, Area cursor);
    void paintObject(QPainter *painter, const QJsonObject &object, const Area &area);
    void paintBlock(QPainter *painter, const QJsonObject &object, const Area &area);
    void paintRectangle(QPainter *painter, const QJsonObject &object, const Area &area);
    void paintText(QPainter *painter, const QJsonObject &object, const Area &area);
    void paintLine(QPainter *painter, const QJsonObject &object, const Area &area);

    static Area updateRect(Area area, const QJsonObject &object);
    static void advance(Area &cursor, int dx, int dy);
    static bool isReport(const QJsonObject &root);

    QString m_data;
    QJsonObject m_document;
    int m_orientation = 0;
    int m_reportHeight = 1;
    int m_formWidth = 1300;
};
