/*
 * Draws a list row as a tinted icon with two lines of text beside it. paint() takes only the row
 * from its index and reads the texts from columns 1 and 2 and the flags from column 3 of the model
 * given at construction, so the list queries must keep that column order. The flags choose the
 * tint through sqlListStateColor(), and tintedIcon() applies it.
 */
#include "csqllistdelegate.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QPainter>

namespace {

const QColor textColor(QStringLiteral("#76838b"));

// A missing character or one that is no digit counts as 0, so empty flags give the neutral colour.
int digitAt(const QString &text, int position)
{
    return position < text.size() && text.at(position).isDigit() ? text.at(position).digitValue() : 0;
}

// The icon's opaque pixels in `color`, scaled to a height of 20.
QImage tintedIcon(const QString &path, const QColor &color)
{
    QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    QPainter tint(&image);
    // SourceIn takes the colour from the fill and the opacity from the icon, so soft edges stay
    // soft.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(image.rect(), color);
    tint.end();
    return image.scaledToHeight(20, Qt::SmoothTransformation);
}

} // namespace

QColor sqlListStateColor(const QString &flags)
{
    // "10" gives #B8623D and "11" gives #6BC57F; "01" stays neutral because the second digit
    // counts only after the first.
    if (digitAt(flags, 0) > 0)
        return digitAt(flags, 1) > 0 ? QColor(QStringLiteral("#6BC57F")) : QColor(QStringLiteral("#B8623D"));
    return textColor;
}

// The model is also the parent, so the delegate is deleted with it.
CSqlListDelegate::CSqlListDelegate(QAbstractItemModel *model, const QString &icon)
    : QStyledItemDelegate(model)
    , model(model)
    , icon(icon)
{
}

void CSqlListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid())
        return;
    const QRect rect = option.rect;
    painter->save();
    // The base class does not paint here, so the selection has to be drawn by hand.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(rect, QColor(200, 230, 255, 100));

    const int row = index.row();
    const QString flags = model->index(row, 3).data().toString();
    const QImage picture = tintedIcon(icon, sqlListStateColor(flags));
    if (!picture.isNull())
        painter->drawImage(QRect(rect.left() + 6, rect.top() + 6, 20, 20), picture);

    painter->setPen(textColor);
    QFont font = option.font;
    font.setPointSize(9);
    painter->setFont(font);
    painter->drawText(QPoint(rect.left() + 30, rect.top() + 15), model->index(row, 1).data().toString());
    font.setPointSize(6);
    painter->setFont(font);
    painter->drawText(QPoint(rect.left() + 30, rect.top() + 25), model->index(row, 2).data().toString());
    painter->restore();
}

// The fixed height of 30 holds the icon, which ends at 6 + 20 = 26, and the lower text with its
// baseline at 25.
QSize CSqlListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 30);
}
