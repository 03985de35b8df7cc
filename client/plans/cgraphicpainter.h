#pragma once
#include <QColor>
#include <QRect>
#include <QRectF>
#include <QString>

class CGraphicItem;
class QFontMetrics;
class QImage;
class QPainter;

// Draws plan items: the visuals of the plain layers through paint, the
// pictures and masks of the canvases through render. Holds no state; doors
// are drawn from the live states of their access channels.
class CGraphicPainter
{
public:
    // Where a line item's start point lies inside its visual.
    static double offsetX(const CGraphicItem *item);
    static double offsetY(const CGraphicItem *item);

    // A bubble's text as it fits the width: whole, or shortened and ending in an ellipsis.
    static QString fitted(const QString &text, const QFontMetrics &metrics, double width);

    // While held, a background's picture is read once for all the parts of
    // a layer drawn together; released, the pictures read are let go.
    static void holdPictures(bool flag);
    static void paint(CGraphicItem *item, QPainter *painter);
    static void render(CGraphicItem *item, QPainter *painter, int pass);

    static void paintArea(CGraphicItem *item, QPainter *painter);
    static void paintDoor(CGraphicItem *item, QPainter *painter);
    static void paintWindow(CGraphicItem *item, QPainter *painter);
    static void paintLabel(CGraphicItem *item, QPainter *painter);
    // How high a label is: its text's lines wrapped at the label's width.
    static int labelHeight(const CGraphicItem *item);
    static void paintCamera(CGraphicItem *item, QPainter *painter);
    static void paintVideoPlayer(CGraphicItem *item, QPainter *painter);
    static void renderBackground(CGraphicItem *item, QPainter *painter, int pass);
    static void renderWall(CGraphicItem *item, QPainter *painter, int pass);
    static void renderDoor(CGraphicItem *item, QPainter *painter, int pass);
    static void renderWindow(CGraphicItem *item, QPainter *painter, int pass);

    // The bubbles of doors and areas.
    static void paintDoorIndicator(CGraphicItem *item, QPainter *painter);
    static void paintDoorIndicatorEvent(
        CGraphicItem *item, QPainter *painter, const QString &text, const QString &icon, const QColor &color);
    static void paintAreaIndicator(CGraphicItem *item, QPainter *painter);
    // One line of text centred in the rectangle, cut to fit and ended by "..".
    static void paintText(
        QPainter *painter, const QRectF &rect, const QColor &color, int pixelSize, const QString &text, bool bold);
    // The icon's silhouette in one colour.
    static void drawIcon(QPainter *painter, const QString &path, const QColor &color, const QRect &rect);
    // The centred square of a photo (hexadecimal bytes) cut to a circle; the
    // unknown person's picture when there is no usable photo.
    static QImage circlePhoto(const QString &photo);
};
