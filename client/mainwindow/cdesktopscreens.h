#pragma once
#include "cscreens.h"

// The screens of the desktop, as Qt reports them; follows screens that are
// added and removed.
class CDesktopScreens : public CScreens
{
    Q_OBJECT
public:
    explicit CDesktopScreens(QObject *parent = nullptr);

    int count() const override;
    QRect geometry(int screen) const override;
    void place(QWidget *window, int screen) const override;
};
