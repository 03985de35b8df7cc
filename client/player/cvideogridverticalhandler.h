#pragma once
#include "cvideogridhandler.h"

// The handle between row `row` and the next one.
class CVideoGridVerticalHandler : public CVideoGridHandler
{
    Q_OBJECT
public:
    CVideoGridVerticalHandler(int row, QQuickItem *parent);

signals:
    void rowHeightChanged(int row, double offset);

protected:
    void mouseMove(QMouseEvent *event) override;
    void mousePress(QMouseEvent *event) override;

private:
    int row;
    int pressPosition = 0;
    double startPosition = 0;
};
