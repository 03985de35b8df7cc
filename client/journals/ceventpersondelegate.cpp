/*
 * Draws the person cell of an event row: two name lines painted into the scene graph node, and a
 * temperature badge made of two child items. The badge items are created once and then moved,
 * coloured, shown or hidden together at each paint.
 */
#include "ceventpersondelegate.h"

#include "ceventsmodel.h"
#include "quickprivate.h"

#include <cmath>

CEventPersonDelegate::CEventPersonDelegate(QQuickItem *parent)
    : CJournalDelegate(parent, CEventsModel::staticMetaObject)
    , firstLayout(addLayout(firstLinePixels))
    , secondLayout(addLayout(secondLinePixels))
    , badge(createBadgeRectangle(this, QRectF(width() - 36, 4, 32, 14)))
    , badgeLabel(createBadgeText(this, QRectF(width() - 36, 4, 32, 14)))
{
}

QColor CEventPersonDelegate::badgeColour(double temperature)
{
    return QColor(temperature >= 37 ? "#B8623D" : "#6BC57F");
}

void CEventPersonDelegate::updatePaintNodeResived(QSGNode *root, const QRectF &)
{
    const CEventsModel *events = modelAs<CEventsModel>();
    viewNames(root, events->surname(row()), events->name(row()), 40, firstLayout, secondLayout);
    // Pages are painted in the GUI thread, so the badge is moved and shown here.
    bool number = false;
    const double temperature = events->infoParams(row()).value(QStringLiteral("temperature")).toDouble(&number);
    // The negated comparison also turns away NaN, which a plain "<= 0" test would let through.
    if (!number || !(temperature > 0)) {
        badge->setVisible(false);
        badgeLabel->setVisible(false);
        return;
    }
    // The width can differ from the one at construction, so the right-aligned position is worked
    // out again.
    badge->setX(width() - 36);
    badgeLabel->setX(width() - 36);
    badge->setProperty("color", badgeColour(temperature));
    // Format 'g' drops trailing zeros: 36.60 shows as "36.6" and 37.0 as "37".
    badgeLabel->setProperty("text", QString::number(temperature, 'g', 6));
    badge->setVisible(true);
    badgeLabel->setVisible(true);
}

void CEventPersonDelegate::updatePaintNodeEmpty(QSGNode *root, const QRectF &rect)
{
    viewNamesEmpty(root, rect);
}
