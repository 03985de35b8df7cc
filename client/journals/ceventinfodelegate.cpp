/*
 * Draws the information cell of an event row and lets its text be copied. Painting takes the body
 * and category from the model, turns them into text with infoText() and stores that text in the
 * layout. copy() reads the layout back, so the clipboard gets what was last painted, not a fresh
 * value from the model.
 */
#include "ceventinfodelegate.h"

#include "ccopyhandle.h"
#include "ceventsmodel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextLayout>
#include <QtEndian>

CEventInfoDelegate::CEventInfoDelegate(QQuickItem *parent)
    : CJournalDelegate(parent, CEventsModel::staticMetaObject)
    , handle(new CCopyHandle(this))
    , layout(addLayout())
{
    handle->setPosition(QPointF(3, 2));
    handle->setSize(QSizeF(20, 20));
    handle->setZ(10);
    handle->setVisible(false);
    connect(this, &QQuickItem::widthChanged, this, &CEventInfoDelegate::onWidthChanged);
}

QString CEventInfoDelegate::infoText(const QString &body, int category)
{
    if (category == 3)
        return body;
    // Left padding makes a short body fill 8 bytes: "1F" becomes "000000000000001F" and gives 31.
    // Characters that are not hexadecimal are skipped by fromHex(), so such a body can end up
    // short and give an empty text.
    const QByteArray bytes = QByteArray::fromHex(body.rightJustified(16, QLatin1Char('0')).toLatin1());
    if (bytes.size() < 8)
        return QString();
    const quint64 number = qFromBigEndian<quint64>(bytes.constData());
    return number == 0 ? QString() : QString::number(number);
}

void CEventInfoDelegate::copy()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    const QString text = layout->text();
    clipboard->setText(text, QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
}

void CEventInfoDelegate::onWidthChanged()
{
    handle->update();
}

void CEventInfoDelegate::updatePaintNodeResived(QSGNode *root, const QRectF &)
{
    const QVariantHash params = modelAs<CEventsModel>()->infoParams(row());
    const QString body = params.value(QStringLiteral("body")).toString();
    if (body.isEmpty()) {
        handle->setVisible(false);
        return;
    }
    handle->setVisible(true);
    const QString text = infoText(body, params.value(QStringLiteral("category")).toInt());
    // The layout is set only on a change, which spares laying out the same text at each repaint.
    if (layout->text() != text)
        layout->setText(text);
    if (!text.isEmpty())
        viewWholeText(root, layout, text, QPointF(27, 3), firstLineColour);
}

void CEventInfoDelegate::updatePaintNodeEmpty(QSGNode *root, const QRectF &rect)
{
    viewFirstLineEmpty(root, rect);
}
