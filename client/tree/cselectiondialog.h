#pragma once
#include <QDialog>
#include <QRect>
#include <QVariantMap>

// The modal dialog in which a page lets the operator pick one record: the
// page (context property `dialog`) writes `result` and closes the dialog,
// whose opener then reads it. A dialog closed without a choice keeps
// {"id": 0}.
class CSelectionDialog : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap result READ result WRITE setResult NOTIFY resultChanged)
public:
    explicit CSelectionDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    QVariantMap result() const { return selection; }
    Q_INVOKABLE void setResult(const QVariantMap &value);

    // Gives the dialog `height`, keeps its width and centres it on the
    // available area of its screen.
    void placeOnScreen(int height);

signals:
    void resultChanged();

private:
    QVariantMap selection;
};

// Where a window of `size` stands centred on `available`: left = (screen left +
// screen right) / 2 - (width - 1) / 2, the same for the top, in integers.
QRect centredOnArea(const QRect &available, const QSize &size);
