#pragma once
#include <QStyledItemDelegate>

class QAbstractItemModel;

// The colour of a list row's icon from its flags text: the first character
// above 0 is #B8623D, and with the second above 0 as well #6BC57F; any other
// flags #76838b.
QColor sqlListStateColor(const QString &flags);

// Paints a row of the client settings lists: the icon in the row's state
// colour, the name (column 1) and below it the descriptor (column 2).
class CSqlListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    CSqlListDelegate(QAbstractItemModel *model, const QString &icon);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QAbstractItemModel *model;
    QString icon;
};
