/*
 * Paints the camera icon of an event row and turns a left click on it into the clicked signal.
 * Painting a loaded row stores the camera value and sets the loaded flag, and the mouse handlers
 * depend on both: before such a paint, or with a value of 0, a click has no effect.
 */
#include "ceventcameradelegate.h"

#include "ceventsmodel.h"

#include <QMouseEvent>
#include <QQuickWindow>

const QColor CEventCameraDelegate::activeColour(80, 80, 80, 200);
const QColor CEventCameraDelegate::inactiveColour("#CDCBC6");

namespace {
const QRectF cameraRect(8, 8, 16, 16);
}

CEventCameraDelegate::CEventCameraDelegate(QQuickItem *parent)
    : CJournalDelegate(parent, CEventsModel::staticMetaObject)
{
    // Qt Quick items accept no mouse buttons by default, so the handlers would not run without
    // this.
    setAcceptedMouseButtons(Qt::LeftButton);
}

CEventCameraDelegate::~CEventCameraDelegate()
{
    // Released while the window is still known, otherwise the icon's own destructor would delete
    // the textures at once.
    icon.release(window());
}

void CEventCameraDelegate::setField(const QString &field)
{
    if (storeText(cellField, field))
        emit fieldChanged();
}

void CEventCameraDelegate::updatePaintNodeResived(QSGNode *root, const QRectF &rect)
{
    loaded = true;
    // A missing or non-numeric value becomes 0, which greys the icon and disables the click.
    value = modelAs<CEventsModel>()->value(row(), cellField).toInt();
    if (pressed)
        viewRect(root, rect, QColor(0, 0, 0, 20));
    // The path is fixed, so the texture is keyed on the colour alone.
    viewIcon(root, icon, QStringLiteral(":/Images/Icons/White/VideoCamera.svg"),
        value > 0 ? activeColour : inactiveColour, cameraRect, cameraRect.width(), true);
}

void CEventCameraDelegate::updatePaintNodeEmpty(QSGNode *root, const QRectF &)
{
    viewBars(root, { cameraRect });
}

void CEventCameraDelegate::mousePressEvent(QMouseEvent *event)
{
    // Every left press is taken, also when nothing comes of it.
    event->accept();
    if (!loaded || value == 0)
        return;
    pressed = true;
    update();
}

void CEventCameraDelegate::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!loaded || value == 0)
        return;
    pressed = false;
    update();
    emit clicked();
}
