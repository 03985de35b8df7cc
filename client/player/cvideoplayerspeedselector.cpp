/*
 * Turns a press, drag and release over a row of seven segments into a speed code. The constructor
 * lays out the segments and builds a round marker and a label that share one square and move
 * together. Pressing and dragging only shift the marker and its text; of the mouse handlers, the
 * release alone stores the speed, and changed is emitted if it is new. Segment index and speed
 * code differ by a fixed 2 throughout, so index 0 is code -2 and index 6 is code 4.
 */
#include "cvideoplayerspeedselector.h"

#include <QMouseEvent>
#include <QtQuick/private/qquickimage_p.h>
#include <QtQuick/private/qquickrectangle_p.h>
#include <QtQuick/private/qquicktext_p.h>

#include <cmath>

namespace {

const int segmentCount = 7;

struct Segment
{
    const char *icon;
    const char *text;
};

// Left to right; segment k plays at speed code k - 2.
const Segment segmentTable[segmentCount] = {
    { "qrc:/Images/Icons/White/player_bx4.svg", ".25x" },
    { "qrc:/Images/Icons/White/player_bx2.svg", ".5x" },
    { "qrc:/Images/Icons/White/player_x1.svg", "1x" },
    { "qrc:/Images/Icons/White/player_fx2.svg", "2x" },
    { "qrc:/Images/Icons/White/player_fx4.svg", "4x" },
    { "qrc:/Images/Icons/White/player_fx8.svg", "8x" },
    { "qrc:/Images/Icons/White/player_fx16.svg", "16x" },
};

const qreal markerSize = 19;

// A pointer position in whole pixels, halves rounded upward.
int roundedX(qreal x)
{
    return int(std::floor(x + 0.5));
}

} // namespace

CVideoPlayerSpeedSelector::CVideoPlayerSpeedSelector(QQuickItem *parent)
    : QQuickItem(parent)
{
    setSize(QSizeF(90, 30));
    setAcceptedMouseButtons(Qt::LeftButton);
    const int cell = int(width() / segmentCount);
    for (int k = 0; k < segmentCount; ++k) {
        auto *image = new QQuickImage(this);
        image->setPosition(QPointF(cell * k, 0));
        image->setSize(QSizeF(cell, height()));
        image->setSource(QUrl(QLatin1String(segmentTable[k].icon)));
        image->setSourceSize(QSize(cell, int(height())));
        segments.append(image);
    }
    m_marker = new QQuickRectangle(this);
    m_marker->setSize(QSizeF(markerSize, markerSize));
    m_marker->setRadius(markerSize / 2);
    m_marker->setY((height() - markerSize) / 2);
    m_label = new QQuickText(this);
    m_label->setSize(QSizeF(markerSize, markerSize));
    m_label->setY(m_marker->y());
    m_label->setHAlign(QQuickText::AlignHCenter);
    m_label->setVAlign(QQuickText::AlignVCenter);
    QFont font;
    font.setPointSize(7);
    font.setBold(true);
    m_label->setFont(font);
    m_label->setColor(QColor(QStringLiteral("#6F6F6F")));
    m_label->setText(descriptionText(m_value));
    placeMarker(cell * (m_value + 2) + cell / 2 - markerSize / 2, m_value + 2);
    // Connected after the children exist, because the handler uses the marker and label without a
    // check.
    connect(this, &QQuickItem::widthChanged, this, &CVideoPlayerSpeedSelector::onGeometryChanged);
    connect(this, &QQuickItem::heightChanged, this, &CVideoPlayerSpeedSelector::onGeometryChanged);
}

void CVideoPlayerSpeedSelector::setValue(Video::Speed value)
{
    // Releasing on the speed already chosen ends here, so listeners hear of real changes only.
    if (value == m_value)
        return;
    m_value = value;
    emit changed(value);
}

QString CVideoPlayerSpeedSelector::descriptionText(Video::Speed value)
{
    // Codes outside -2 to 4 fall back to the 1x text instead of reading past the table.
    const int k = int(value) + 2;
    if (k < 0 || k >= segmentCount)
        return QStringLiteral("1x");
    return QLatin1String(segmentTable[k].text);
}

int CVideoPlayerSpeedSelector::cellAt(qreal x) const
{
    const qreal cell = width() / segmentCount;
    if (cell <= 0)
        return 0;
    // At width 90 a cell is about 12.86, so x = 40 gives cell 3, which is code 1 or 2x. The bounds
    // matter because a held button keeps sending positions from outside the item: x = 200 gives
    // 15, held to 6.
    return qBound(0, int(std::floor(roundedX(x) / cell)), segmentCount - 1);
}

void CVideoPlayerSpeedSelector::placeMarker(qreal x, int index)
{
    m_marker->setX(x);
    m_label->setX(x);
    m_label->setText(descriptionText(Video::Speed(index - 2)));
}

void CVideoPlayerSpeedSelector::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    pressed = true;
    const qreal cell = width() / segmentCount;
    const int k = cellAt(event->localPos().x());
    // Centres the marker on the cell: for cell 3 at width 90 this is 38.57 + 6.43 - 9.5 = 35.5.
    placeMarker(k * cell + cell / 2 - markerSize / 2, k);
}

void CVideoPlayerSpeedSelector::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed)
        return;
    const int cell = int(width() / segmentCount);
    // Below a width of 7 the whole-pixel cell is 0, which the integer division below can't take.
    if (cell <= 0)
        return;
    const int k = qBound(0, roundedX(event->localPos().x()) / cell, segmentCount - 1);
    placeMarker(cell * k + cell / 2 - markerSize / 2, k);
}

void CVideoPlayerSpeedSelector::mouseReleaseEvent(QMouseEvent *event)
{
    pressed = false;
    setValue(Video::Speed(cellAt(event->localPos().x()) - 2));
}

void CVideoPlayerSpeedSelector::onGeometryChanged()
{
    const qreal w = width();
    for (int k = 0; k < segments.size(); ++k) {
        segments[k]->setX(k * w / segmentCount);
        segments[k]->setWidth(w / segmentCount);
    }
    const int cell = int(w / segmentCount);
    // Placed from the stored speed: at width 140 and code 0 this is 40 + 10 - 9.5 = 40.5.
    const qreal x = cell * (m_value + 2) + cell / 2 - markerSize / 2;
    m_marker->setX(x);
    m_label->setX(x);
}
