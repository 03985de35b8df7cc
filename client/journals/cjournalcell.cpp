#include "cjournalcell.h"

#include "ccellicon.h"
#include "cjournalmodel.h"
#include "quickprivate.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRectangleNode>
#include <QTextLayout>

#include <cmath>

const QColor CJournalCell::gridColour(230, 230, 230);
const QColor CJournalCell::placeholderColour(150, 150, 150, 40);
const QColor CJournalCell::firstLineColour(80, 80, 80);
const QColor CJournalCell::secondLineColour(150, 150, 150);
const QPointF CJournalCell::firstLineOrigin(5, 3);
const QPointF CJournalCell::secondLineOrigin(5, 19);
const QPointF CJournalCell::iconedTextOrigin(20, 2);
const QRectF CJournalCell::iconRect(4, 3, 14, 14);

namespace {
const QString emptyText = QStringLiteral("<...>");
const QString ellipsis = QStringLiteral("..");
const QString timeFormat = QStringLiteral("hh:mm:ss");
const QString dateFormat = QStringLiteral("dd:MM:yyyy");

int whole(qreal value)
{
    return static_cast<int>(std::floor(value));
}
} // namespace

CJournalCell::CJournalCell(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void CJournalCell::setRow(int row)
{
    if (row < 0 || row == cellRow)
        return;
    cellRow = row;
    emit rowChanged();
}

void CJournalCell::setSelected(bool selected)
{
    if (selected == isSelected)
        return;
    isSelected = selected;
    emit selectedChanged();
}

bool CJournalCell::bindModel(CJournalModel *model)
{
    if (!model || model == journalModel)
        return false;
    journalModel = model;
    connect(model, &CPipeModel::updated, this, &QQuickItem::update);
    return true;
}

bool CJournalCell::storeText(QString &slot, const QString &text)
{
    if (text.isEmpty() || text == slot)
        return false;
    slot = text;
    return true;
}

QSGNode *CJournalCell::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    QSGNode *root = oldNode;
    if (root) {
        while (QSGNode *child = root->firstChild()) {
            root->removeChildNode(child);
            delete child;
        }
    } else {
        root = new QSGNode;
    }
    painted.clear();
    paintedColours.clear();
    if (!journalModel)
        return root;
    const QRectF rect = boundingRect();
    if (journalModel->rowVisible(cellRow))
        updatePaintNodeResived(root, rect);
    else
        updatePaintNodeEmpty(root, rect);
    const int w = whole(width());
    const int h = whole(height());
    viewLine(root, QPointF(0, 0), QPointF(w, 0), gridColour);
    viewLine(root, QPointF(0, 0), QPointF(0, h), gridColour);
    return root;
}

// Bars and lines are the window's rectangle nodes, which both Qt Quick
// renderers draw (docs/quick-rendering.md).
void CJournalCell::viewRect(QSGNode *root, const QRectF &rect, const QColor &colour) const
{
    QSGRectangleNode *node = window()->createRectangleNode();
    node->setRect(rect);
    node->setColor(colour);
    root->appendChildNode(node);
}

void CJournalCell::viewLine(QSGNode *root, const QPointF &from, const QPointF &to, const QColor &colour) const
{
    // A line of width 1 below and right of its points.
    QRectF rect = QRectF(from, to).normalized();
    if (rect.height() < 1)
        rect.setHeight(1);
    if (rect.width() < 1)
        rect.setWidth(1);
    viewRect(root, rect, colour);
}

void CJournalCell::viewBars(QSGNode *root, std::initializer_list<QRectF> bars) const
{
    for (const QRectF &bar : bars)
        viewRect(root, bar, placeholderColour);
}

QTextLayout *CJournalCell::addLayout(int pixels)
{
    QFont font = QGuiApplication::font();
    if (pixels > 0)
        font.setPixelSize(pixels);
    auto layout = std::make_unique<QTextLayout>();
    layout->setCacheEnabled(true);
    layout->setFont(font);
    layouts.push_back(std::move(layout));
    return layouts.back().get();
}

QString CJournalCell::shortened(const QString &text, const QFont &font, qreal width)
{
    const QFontMetricsF metrics(font);
    QString result = text;
    bool cut = false;
    while (!result.isEmpty() && metrics.horizontalAdvance(result) > width) {
        result.chop(1);
        cut = true;
    }
    if (cut && !result.isEmpty())
        result += ellipsis;
    return result;
}

void CJournalCell::viewText(QSGNode *root, QTextLayout *layout, const QString &text, qreal margin,
    const QPointF &origin, const QColor &colour)
{
    viewWholeText(root, layout, shortened(text, layout->font(), width() - margin), origin, colour);
}

void CJournalCell::viewWholeText(QSGNode *root, QTextLayout *layout, const QString &text, const QPointF &origin,
    const QColor &colour)
{
    if (layout->text() != text)
        layout->setText(text);
    layout->clearLayout();
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    root->appendChildNode(createLayoutTextNode(this, layout, origin, colour));
    painted << text;
    paintedColours << colour;
}

void CJournalCell::viewTwoLines(QSGNode *root, const QString &first, const QString &second,
    QTextLayout *firstLayout, QTextLayout *secondLayout)
{
    if (first == QLatin1String("time")) {
        viewPeriod(root, firstLayout, secondLayout);
        return;
    }
    const QString top = journalModel->view(cellRow, first);
    const QString bottom = journalModel->view(cellRow, second);
    viewText(root, firstLayout, top.isEmpty() ? emptyText : top, 15, firstLineOrigin, firstLineColour);
    viewText(root, secondLayout, bottom.isEmpty() ? emptyText : bottom, 15, secondLineOrigin, secondLineColour);
}

void CJournalCell::viewPeriod(QSGNode *root, QTextLayout *firstLayout, QTextLayout *secondLayout)
{
    const QDateTime period = journalModel->value(cellRow, QStringLiteral("period")).toDateTime();
    viewText(root, firstLayout, period.time().toString(timeFormat), 15, firstLineOrigin, firstLineColour);
    viewText(root, secondLayout, period.date().toString(dateFormat), 15, secondLineOrigin, secondLineColour);
}

void CJournalCell::viewNames(QSGNode *root, const QString &surname, const QString &name, qreal margin,
    QTextLayout *firstLayout, QTextLayout *secondLayout)
{
    viewText(root, firstLayout, surname.isEmpty() ? emptyText : surname, margin, firstLineOrigin, firstLineColour);
    if (!name.isEmpty())
        viewText(root, secondLayout, name, 15, secondLineOrigin, secondLineColour);
}

void CJournalCell::viewIconed(QSGNode *root, const QVariantHash &params, CCellIcon &icon, QTextLayout *layout)
{
    const QVariant colourValue = params.value(QStringLiteral("color"));
    const QColor colour = colourValue.canConvert<QColor>() ? colourValue.value<QColor>() : QColor();
    icon.view(this, root, params.value(QStringLiteral("icon")).toString(), colour, iconRect, width());
    viewText(root, layout, params.value(QStringLiteral("text")).toString(), 30, iconedTextOrigin, colour);
}

void CJournalCell::viewIconedEmpty(QSGNode *root, const QRectF &rect) const
{
    viewBars(root, { iconRect, QRectF(20, 3, whole(rect.width() / 2), 12) });
}

void CJournalCell::viewFirstLineEmpty(QSGNode *root, const QRectF &rect) const
{
    viewBars(root, { QRectF(5, 3, whole(2 * rect.width() / 3), 12) });
}

void CJournalCell::viewTwoLinesEmpty(QSGNode *root, const QRectF &rect) const
{
    viewBars(root, { QRectF(5, 3, whole(2 * rect.width() / 3), 12), QRectF(5, 19, whole(rect.width() / 2), 9) });
}

void CJournalCell::viewNamesEmpty(QSGNode *root, const QRectF &rect) const
{
    const int third = whole(rect.width() / 3);
    viewBars(root, { QRectF(5, 3, whole(rect.width() / 2), 12), QRectF(5, 19, third, 7),
        QRectF(third + 10, 19, third, 9) });
}
