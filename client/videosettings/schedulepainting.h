#pragma once
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QQuickWindow;
class QSGNode;

// Scene-graph pieces of the schedule rows, drawn the same by the OpenGL and
// the software back ends: flat rectangles and one-line texts (a text is
// painted once into an image and shown as a texture).
void appendRectangle(QSGNode *parent, const QRectF &rect, const QColor &color);
void appendText(QSGNode *parent, QQuickWindow *window, const QString &text, const QFont &font, const QColor &color,
    const QPointF &topLeft);

// A font of `pixelSize` pixels, bold (weight 75) when asked.
QFont scheduleFont(int pixelSize, bool bold);
