/*
 * Presents a zone's visitors on the plan from a visits model it does not own, and blinks while a
 * search text matches one of them. search() records the match and runs the timer, onTimeout()
 * flips the phase and repaints, and step() reports the phase. Without a model the visitor queries
 * return zero or empty values and no search matches.
 */
#include "cgraphicareaindicator.h"

#include "cgraphicarea.h"
#include "cgraphiclayout.h"
#include "cgraphicpainteditem.h"
#include "cgraphicscene.h"
#include "cvisitsmodel.h"

#include <QTimer>

CGraphicAreaIndicator::CGraphicAreaIndicator(CGraphicLayout *layout, const QVariantHash &data)
    : CGraphicAreaIndicator(layout, QUuid::createUuid(), data)
{
}

CGraphicAreaIndicator::CGraphicAreaIndicator(CGraphicLayout *layout, const QUuid &uid, const QVariantHash &data)
    : CGraphicItem(layout, CGraphics::AREA_INDICATOR, uid, data)
{
    setSizeLimits(75, 15, maxWidth(), maxHeight());
    flash = new QTimer(this);
    connect(flash, &QTimer::timeout, this, &CGraphicAreaIndicator::onTimeout);
}

void CGraphicAreaIndicator::setModel(CVisitsModel *model)
{
    if (model == visits)
        return;
    CGraphicPaintedItem *visual = paintedItem();
    // The connection made below is a lambda, which cannot be named later, so everything from the
    // old model's signal to this object is dropped instead.
    if (visits)
        disconnect(visits, &CVisitsModel::updated, this, nullptr);
    visits = model;
    if (visits && visual)
        connect(visits, &CVisitsModel::updated, this, [visual]() { visual->redraw(); });
    if (visual)
        visual->redraw();
}

void CGraphicAreaIndicator::view()
{
    setPiecesVisible(true);
    viewedFlag = true;
    emit viewed();
}

void CGraphicAreaIndicator::hide()
{
    setPiecesVisible(false);
    viewedFlag = false;
    emit hided();
}

void CGraphicAreaIndicator::click(int x, int y)
{
    // Zone 0 means that no owner is set or that the area has no zone record, so there is no popup
    // to ask for.
    const int zone = owner ? owner->data(QStringLiteral("objectId")).toInt() : 0;
    if (zone == 0 || !layout() || !layout()->scene())
        return;
    layout()->scene()->viewAreaPopup(zone, x, y);
}

void CGraphicAreaIndicator::search(const QString &text)
{
    matched = false;
    if (!text.isEmpty() && visits)
        matched = visits->contains(text);
    if (matched) {
        // A timer already running is left alone, so a further matching search does not restart its
        // 500 ms interval; only the phase goes back to 0.
        if (!flash->isActive())
            flash->start(500);
        flashStep = 0;
        return;
    }
    if (flash->isActive())
        flash->stop();
    // A repaint is needed only if the highlighted phase was the one showing when the match ended.
    if (flashStep != 0) {
        flashStep = 0;
        repaintShown();
    }
}

void CGraphicAreaIndicator::onTimeout()
{
    if (!flash->isActive() || !matched)
        flashStep = 0;
    else
        flashStep = flashStep + 1 > 1 ? 0 : flashStep + 1;
    repaintShown();
}

int CGraphicAreaIndicator::step() const
{
    return matched && flash->isActive() ? flashStep : 0;
}

void CGraphicAreaIndicator::repaintShown()
{
    if (paintedItem() && paintedItem()->isOnPlan())
        paintedItem()->redraw();
}

int CGraphicAreaIndicator::visitorsCount() const
{
    return visits ? visits->recordsCount() : 0;
}

QString CGraphicAreaIndicator::visitorName(int row) const
{
    return visits ? visits->name(row) : QString();
}

QByteArray CGraphicAreaIndicator::visitorPhoto(int row) const
{
    return visits ? visits->photo(row) : QByteArray();
}
