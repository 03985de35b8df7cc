/*
 * Shows one report document at a time in a Qt Quick item while a backend object builds it in a
 * worker thread. Setting a source drops the previous engine and thread, starts a new pair, and
 * hands the engine to the scroll content only when its update signal arrives. Until then level,
 * print and export requests do nothing. releaseEngine() resets the engine, the thread and the
 * ready flag together.
 */
#include "creportbrowser.h"

#include "creportbackend.h"
#include "creportscrollarea.h"
#include "creportscrollcontent.h"
#include "creportsettings.h"
#include "reportviewlog.h"

#include <QThread>

CReportBrowser::CReportBrowser(QQuickItem *parent)
    : QQuickItem(parent)
{
    m_area = new CReportScrollArea(this);
    connect(this, &QQuickItem::widthChanged, this, &CReportBrowser::onDimensionsChanged);
    connect(this, &QQuickItem::heightChanged, this, &CReportBrowser::onDimensionsChanged);
    connect(m_area, &CReportScrollArea::viewLevelsPopup, this, &CReportBrowser::viewLevelsPopup);
}

CReportBrowser::~CReportBrowser()
{
    if (!m_thread)
        return;
    // releaseEngine() clears m_thread, so the pointer is kept here for the wait.
    QThread *thread = m_thread;
    releaseEngine();
    // A running QThread must not be destroyed: wait briefly for the stopped
    // build, and past the limit leave the thread to release itself when it
    // ends, so that closing the view never holds up the GUI thread.
    if (thread->wait(stopTimeoutMs))
        delete thread;
    else
        qCDebug(lcReportView).noquote() << "The report build is still releasing; it ends on its own.";
}

void CReportBrowser::releaseEngine()
{
    if (!m_engine)
        return;
    disconnect(m_engine, &CReportBackend::updated, this, &CReportBrowser::onBackendUpdated);
    disconnect(m_engine, &CReportBackend::error, this, &CReportBrowser::error);
    // The content lets go of the engine before its thread is told to end, so the view does not
    // read an engine that is being torn down.
    m_area->content()->setSource(nullptr);
    m_engine->requestStop();
    // exit() takes effect only back in the thread's event loop, so a running build has to return
    // first.
    m_thread->exit(0);
    m_engine = nullptr;
    m_thread = nullptr;
    m_ready = false;
}

void CReportBrowser::setSource(const QByteArray &source)
{
    releaseEngine();
    m_thread = new QThread;
    m_engine = new CReportBackend;
    m_engine->setSource(source);
    // The source is set while the engine still belongs to this thread; after the move its queued
    // slots run in the worker.
    m_engine->moveToThread(m_thread);
    connect(m_engine, &CReportBackend::error, this, &CReportBrowser::error);
    connect(m_engine, &CReportBackend::updated, this, &CReportBrowser::onBackendUpdated);
    connect(m_thread, &QThread::started, m_engine, &CReportBackend::started);
    connect(m_thread, &QThread::finished, m_engine, &CReportBackend::finished);
    // The thread object is released once it has ended.
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    // Started last, so that the started signal finds its connection in place.
    m_thread->start(QThread::InheritPriority);
}

void CReportBrowser::onBackendUpdated()
{
    // An update queued before the engine was replaced is not for this view.
    if (!m_engine || sender() != m_engine)
        return;
    m_ready = true;
    m_area->content()->setSource(m_engine);
    emit ready();
}

void CReportBrowser::onDimensionsChanged()
{
    m_area->setSize(size());
}

void CReportBrowser::viewLevel(int value)
{
    CReportBackend *shown = builtEngine();
    if (!shown || !shown->settings())
        return;
    // With three groups, 3 calls viewAll() and 2 calls viewLevel(2).
    if (value == shown->settings()->groupCount())
        shown->viewAll();
    else
        shown->viewLevel(value);
}

double CReportBrowser::contentScale() const
{
    return m_area->contentScale();
}

void CReportBrowser::print()
{
    if (CReportBackend *shown = builtEngine())
        shown->print();
}

void CReportBrowser::exportPdf()
{
    if (CReportBackend *shown = builtEngine())
        shown->exportPdf();
}

void CReportBrowser::exportXlsx()
{
    if (CReportBackend *shown = builtEngine())
        shown->exportXlsx();
}

void CReportBrowser::printSettings()
{
    if (CReportBackend *shown = builtEngine())
        shown->printSettings();
}
