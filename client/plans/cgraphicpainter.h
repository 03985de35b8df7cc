#pragma once

class CGraphicItem;
class QPainter;

// Draws plan items: the visuals of the plain layers through paint, the
// pictures and masks of the canvases through render. Until the full plan
// drawing is in place it draws every kind as a plain bar or box in its
// "color", and doors and windows as openings in a mask.
class CGraphicPainter
{
public:
    // Where a line item's start point lies inside its visual.
    static double offsetX(const CGraphicItem *item);
    static double offsetY(const CGraphicItem *item);

    static void paint(CGraphicItem *item, QPainter *painter);
    static void render(CGraphicItem *item, QPainter *painter, int pass);
};
