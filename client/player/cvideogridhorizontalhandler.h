/*
 * Declares the handle that drags the boundary between two columns.
 */
#pragma once
#include "cvideogridhandler.h"

// The handle between column `column` and the next one.
class CVideoGridHorizontalHandler : public CVideoGridHandler
{
    Q_OBJECT
public:
    CVideoGridHorizontalHandler(int column, QQuickItem *parent);

signals:
    // `offset` is the boundary's x within the handle's parent, not a width.
    void columnWidthChanged(int column, double offset);

protected:
    void mouseMove(QMouseEvent *event) override;
    void mousePress(QMouseEvent *event) override;

private:
    int column;
    // Both start values stay fixed during a drag, so rounding does not add up.
    int pressPosition = 0;
    double startPosition = 0;
};
