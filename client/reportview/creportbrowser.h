#pragma once
#include <QByteArray>
#include <QQuickItem>

class CReportBackend;
class CReportScrollArea;
class QThread;

// The item in which a report page shows a report document: the report view
// over one engine, which builds each document in a worker thread of its own.
class CReportBrowser : public QQuickItem
{
    Q_OBJECT
public:
    explicit CReportBrowser(QQuickItem *parent = nullptr);
    ~CReportBrowser() override;

    Q_INVOKABLE void setSource(const QByteArray &source);
    Q_INVOKABLE void viewLevel(int value);
    Q_INVOKABLE double contentScale() const;
    Q_INVOKABLE void print();
    Q_INVOKABLE void exportPdf();
    Q_INVOKABLE void exportXlsx();
    Q_INVOKABLE void printSettings();

    CReportScrollArea *scrollArea() const { return m_area; }
    // The engine of the shown document, building or built; null without a document.
    CReportBackend *engine() const { return m_engine; }
    bool isReady() const { return m_ready; }
    QThread *workerThread() const { return m_thread; }

    // How long destruction waits for a running build to stop; a build that
    // takes longer ends and releases itself in its own thread.
    static const int stopTimeoutMs = 50;

signals:
    void viewLevelsPopup(double dx, double dy, int max);
    void ready();
    void error(const QString &caption, const QString &text);

protected slots:
    void onDimensionsChanged();
    void onBackendUpdated();

private:
    // Stops listening to the engine and lets its thread end, which releases both.
    void releaseEngine();
    // The engine once its build has finished, else null.
    CReportBackend *builtEngine() const { return m_ready ? m_engine : nullptr; }

    CReportScrollArea *m_area = nullptr;
    CReportBackend *m_engine = nullptr;
    QThread *m_thread = nullptr;
    bool m_ready = false;
};
