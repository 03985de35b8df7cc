/*
 * Reads stored keys into typed fields and marks what was complete. For example x=10 with width=800
 * and height=600 gives a size but no position, since y is absent. A value that is no number reads
 * as 0.
 */
#include "windowgeometry.h"

SWindowGeometry SWindowGeometry::fromParams(const QVariantHash &params)
{
    SWindowGeometry geometry;
    geometry.empty = params.isEmpty();
    geometry.maximized = params.value(QStringLiteral("maximized")).toBool();
    const auto has = [&params](const char *key) { return params.contains(QLatin1String(key)); };
    const auto number = [&params](const char *key) { return params.value(QLatin1String(key)).toInt(); };
    geometry.hasPosition = has("x") && has("y");
    if (geometry.hasPosition)
        geometry.position = QPoint(number("x"), number("y"));
    geometry.hasSize = has("width") && has("height");
    if (geometry.hasSize)
        geometry.size = QSize(number("width"), number("height"));
    return geometry;
}
