#pragma once
#include <QDialog>

class QQuickWidget;
class QVBoxLayout;

// The dialog "Web camera": hosts the camera page, which hands its camera to
// the photo item `owner` (not owned) so that captured pictures reach it. The
// object provider runs it modally for a photo control of a page.
class FWebCamera : public QDialog
{
    Q_OBJECT
public:
    FWebCamera(QWidget *parent, QObject *owner);

    QQuickWidget *page() const { return quickWidget; }

public slots:
    // Sets the dialog's width and centres it on the primary screen's
    // available area.
    void changeWidgetWidth(int width);

private:
    QObject *owner;
    QVBoxLayout *verticalLayout;
    QQuickWidget *quickWidget;
};

// Where a dialog of `size` stands centred on `available`: the integer mean of
// the area's first and last pixel, less half the size.
QPoint centredPosition(const QRect &available, const QSize &size);
