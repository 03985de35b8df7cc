#pragma once
#include <QDialog>
#include <QVariantMap>

// The modal dialog in which a page lets the operator pick something: the
// page sets `result` and closes the dialog, whose opener then reads it.
class CSelectionDialog : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap result READ result WRITE setResult NOTIFY resultChanged)
public:
    explicit CSelectionDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    QVariantMap result() const { return selection; }
    Q_INVOKABLE void setResult(const QVariantMap &value);

signals:
    void resultChanged();

private:
    QVariantMap selection;
};
