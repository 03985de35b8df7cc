#pragma once
#include "cscreens.h"

#include <QVector>

// Screens a test makes up: side by side, 1280 x 1024 each, as many as it
// sets; changing the count emits countChanged at once, as a desktop does.
class CFakeScreens : public CScreens
{
    Q_OBJECT
public:
    explicit CFakeScreens(int count, QObject *parent = nullptr);

    int count() const override { return screens; }
    QRect geometry(int screen) const override;
    void place(QWidget *window, int screen) const override;
    void setCount(int count);

    // Every (window, screen) that was placed, in order.
    mutable QVector<QPair<QWidget *, int>> placed;

private:
    int screens;
};
