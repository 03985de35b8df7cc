/*
 * Paints a journal cell in two steps: the view operations describe the content as a list of
 * primitives, and build() turns the list into scene graph nodes when it differs from the one
 * already shown or no nodes exist yet. updatePaintNode() asks the subclass for the row's values or
 * a placeholder, then adds the grid lines. The model's `updated` asks for a repaint unless row,
 * size, selection and values are those of the last paint. The text layouts belong to the cell and
 * keep their last text between repaints.
 */
#include "cjournalcell.h"

#include "ccellicon.h"
#include "cjournalmodel.h"
#include "quickprivate.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGTransformNode>
#include <QTextLayout>

#include <cmath>

const QColor CJournalCell::gridColour(230, 230, 230);
const QColor CJournalCell::placeholderColour(150, 150, 150, 40);
const QColor CJournalCell::firstLineColour(80, 80, 80);
const QColor CJournalCell::secondLineColour(150, 150, 150);
const QPointF CJournalCell::firstLineOrigin(5, 3);
const QPointF CJournalCell::secondLineOrigin(5, 19);
const QPointF CJournalCell::iconedTextOrigin(20, 2);
// The icon ends at x = 4 + 14 = 18, two pixels before the iconed text at 20.
const QRectF CJournalCell::iconRect(4, 3, 14, 14);

namespace {
const QString emptyText = QStringLiteral("<...>");
const QString ellipsis = QStringLiteral("..");
const QString cellTimeFormat = QStringLiteral("hh:mm:ss");
const QString dateFormat = QStringLiteral("dd:MM:yyyy");

int whole(qreal value)
{
    // floor() rounds down for negative values too, where a bare cast would go towards zero: -0.5
    // gives -1.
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
    connect(model, &CPipeModel::updated, this, &CJournalCell::onModelUpdated);
    // A released model leaves the cell empty.
    connect(model, &QObject::destroyed, this, &QQuickItem::update);
    return true;
}

// Most pushed events leave every shown row as it was; repainting them all
// would redraw the whole journal for each event.
void CJournalCell::onModelUpdated()
{
    const bool visible = journalModel && journalModel->rowVisible(cellRow);
    // A row that is not at hand counts as an empty vector, so a placeholder is repainted only when
    // the row arrives or the cell itself changes.
    const QVector<QVariant> values = visible ? journalModel->cachedRow(cellRow) : QVector<QVariant>();
    // Comparing the data pointers spares a look at the values: implicitly shared vectors with one
    // buffer and one size are equal, and as lastPaint holds its buffer, the address cannot pass to
    // other data. Equal values in a new buffer still ask for a repaint, and the comparison in
    // updatePaintNode() then keeps the nodes.
    if (lastPaint.valid && lastPaint.visible == visible && lastPaint.row == cellRow && lastPaint.selected == isSelected
        && lastPaint.size == size() && lastPaint.values.constData() == values.constData()
        && lastPaint.values.size() == values.size())
        return;
    update();
}

bool CJournalCell::storeText(QString &slot, const QString &text)
{
    // An empty text is refused, so a stored text can be replaced but not cleared.
    if (text.isEmpty() || text == slot)
        return false;
    slot = text;
    return true;
}

QSGNode *CJournalCell::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    // A transform node: the software renderer places the children of a
    // rebuilt container by the nearest transform node it knows.
    QSGNode *root = oldNode ? oldNode : new QSGTransformNode;
    // The three lists are refilled from nothing on each call. Without a model they stay empty, and
    // a cell that had content loses its nodes, grid lines included.
    content.clear();
    painted.clear();
    paintedColours.clear();
    if (journalModel) {
        const QRectF rect = boundingRect();
        const bool visible = journalModel->rowVisible(cellRow);
        lastPaint = { true, visible, cellRow, isSelected, size(),
            visible ? journalModel->cachedRow(cellRow) : QVector<QVariant>() };
        if (visible)
            updatePaintNodeResived(root, rect);
        else
            updatePaintNodeEmpty(root, rect);
        const int w = whole(width());
        const int h = whole(height());
        viewLine(root, QPointF(0, 0), QPointF(w, 0), gridColour);
        viewLine(root, QPointF(0, 0), QPointF(0, h), gridColour);
    }
    // Unchanged content keeps its nodes: a journal repaints every cell on
    // every pushed event, most of them showing the same row as before.
    if (oldNode && content == shown)
        return root;
    // Reached without an old node as well: `shown` may still equal `content` after the scene graph
    // has dropped the nodes, and the new root has no children yet.
    while (QSGNode *child = root->firstChild()) {
        root->removeChildNode(child);
        delete child;
    }
    build(root);
    shown = content;
    return root;
}

void CJournalCell::build(QSGNode *root) const
{
    for (const Primitive &primitive : content) {
        switch (primitive.kind) {
        case Primitive::Rect: {
            // Bars and lines are the window's rectangle nodes, which both Qt
            // Quick renderers draw (docs/quick-rendering.md).
            QSGRectangleNode *node = window()->createRectangleNode();
            node->setRect(primitive.rect);
            node->setColor(primitive.colour);
            root->appendChildNode(node);
            break;
        }
        case Primitive::Text:
            // Only the top left corner of the rectangle counts for a text; its size is not set.
            root->appendChildNode(createLayoutTextNode(const_cast<CJournalCell *>(this), primitive.layout,
                primitive.rect.topLeft(), primitive.colour));
            break;
        case Primitive::Image: {
            QSGImageNode *node = window()->createImageNode();
            // The node is deleted at the next rebuild, and the texture must outlive it: the icon
            // may hand out the same pointer again for the next content.
            node->setOwnsTexture(false);
            node->setFiltering(QSGTexture::Linear);
            node->setTexture(primitive.texture);
            node->setRect(primitive.rect);
            node->setSourceRect(primitive.source);
            root->appendChildNode(node);
            break;
        }
        }
    }
}

void CJournalCell::viewRect(QSGNode *, const QRectF &rect, const QColor &colour)
{
    Primitive primitive;
    primitive.kind = Primitive::Rect;
    primitive.rect = rect;
    primitive.colour = colour;
    content.append(primitive);
}

void CJournalCell::viewLine(QSGNode *root, const QPointF &from, const QPointF &to, const QColor &colour)
{
    // A line of width 1 below and right of its points.
    QRectF rect = QRectF(from, to).normalized();
    // Points on one level give a rectangle without height: (0, 0) to (120, 0) becomes 120 by 1.
    if (rect.height() < 1)
        rect.setHeight(1);
    if (rect.width() < 1)
        rect.setWidth(1);
    viewRect(root, rect, colour);
}

void CJournalCell::viewBars(QSGNode *root, std::initializer_list<QRectF> bars)
{
    for (const QRectF &bar : bars)
        viewRect(root, bar, placeholderColour);
}

void CJournalCell::viewIcon(QSGNode *, CCellIcon &icon, const QString &path, const QColor &colour,
    const QRectF &target, qreal widthSource, bool colourOnly)
{
    QSGTexture *texture = icon.prepare(this, path, colour, widthSource, colourOnly);
    if (!texture)
        return;
    Primitive primitive;
    primitive.kind = Primitive::Image;
    primitive.rect = target;
    primitive.texture = texture;
    primitive.source = icon.textureRect();
    content.append(primitive);
}

QTextLayout *CJournalCell::addLayout(int pixels)
{
    QFont font = QGuiApplication::font();
    if (pixels > 0)
        font.setPixelSize(pixels);
    auto layout = std::make_unique<QTextLayout>();
    layout->setCacheEnabled(true);
    layout->setFont(font);
    // The vector may move its lines as it grows, but each layout stays at its own heap address, so
    // the returned pointer holds for the life of the cell.
    layouts.push_back({ std::move(layout), QString(), -1, QString() });
    return layouts.back().layout.get();
}

QString CJournalCell::shortened(const QString &text, const QFont &font, qreal width)
{
    const QFontMetricsF metrics(font);
    QString result = text;
    bool cut = false;
    // With 10 pixels a character and a width of 35, "abcdef" loses three characters until "abc"
    // fits at 30, and the result is "abc..". The dots are not part of the measuring. A width of
    // zero or less leaves an empty text without dots.
    while (!result.isEmpty() && metrics.horizontalAdvance(result) > width) {
        result.chop(1);
        cut = true;
    }
    if (cut && !result.isEmpty())
        result += ellipsis;
    return result;
}

CJournalCell::Line *CJournalCell::lineOf(QTextLayout *layout)
{
    for (Line &line : layouts)
        if (line.layout.get() == layout)
            return &line;
    // A layout that did not come from addLayout() has no line here; viewText() needs one that did.
    return nullptr;
}

void CJournalCell::viewText(QSGNode *root, QTextLayout *layout, const QString &text, qreal margin,
    const QPointF &origin, const QColor &colour)
{
    // The same text in the same width is not measured again.
    Line *line = lineOf(layout);
    const qreal available = width() - margin;
    // A null string equals an empty one in Qt, so isNull() is what tells a line never measured
    // from one that holds an empty text. A resize changes `available` and has the text measured
    // again.
    if (line->source != text || line->width != available || line->source.isNull()) {
        line->source = text;
        line->width = available;
        line->result = shortened(text, layout->font(), available);
    }
    viewWholeText(root, layout, line->result, origin, colour);
}

void CJournalCell::viewWholeText(QSGNode *, QTextLayout *layout, const QString &text, const QPointF &origin,
    const QColor &colour)
{
    // One unwrapped line, laid out again only for a new text.
    if (layout->text() != text || layout->lineCount() == 0) {
        // A fresh layout has an empty text and no line, so the line count lets an empty first text
        // be laid out too.
        layout->setText(text);
        layout->clearLayout();
        layout->beginLayout();
        layout->createLine();
        layout->endLayout();
    }
    Primitive primitive;
    primitive.kind = Primitive::Text;
    primitive.rect = QRectF(origin, QSizeF());
    primitive.colour = colour;
    primitive.layout = layout;
    // The layout pointer stays the same when its text changes, so the text is kept here for the
    // comparison of contents to notice it.
    primitive.text = text;
    content.append(primitive);
    painted << text;
    paintedColours << colour;
}

void CJournalCell::viewTwoLines(QSGNode *root, const QString &first, const QString &second,
    QTextLayout *firstLayout, QTextLayout *secondLayout)
{
    // "time" is no field name here: it selects the period, and `second` is not used.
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
    viewText(root, firstLayout, period.time().toString(cellTimeFormat), 15, firstLineOrigin, firstLineColour);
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
    // A missing or unconvertible colour becomes the invalid QColor, which goes to the icon and the
    // text alike.
    const QVariant colourValue = params.value(QStringLiteral("color"));
    const QColor colour = colourValue.canConvert<QColor>() ? colourValue.value<QColor>() : QColor();
    viewIcon(root, icon, params.value(QStringLiteral("icon")).toString(), colour, iconRect, width());
    viewText(root, layout, params.value(QStringLiteral("text")).toString(), 30, iconedTextOrigin, colour);
}

void CJournalCell::viewIconedEmpty(QSGNode *root, const QRectF &rect)
{
    viewBars(root, { iconRect, QRectF(20, 3, whole(rect.width() / 2), 12) });
}

void CJournalCell::viewFirstLineEmpty(QSGNode *root, const QRectF &rect)
{
    viewBars(root, { QRectF(5, 3, whole(2 * rect.width() / 3), 12) });
}

void CJournalCell::viewTwoLinesEmpty(QSGNode *root, const QRectF &rect)
{
    viewBars(root, { QRectF(5, 3, whole(2 * rect.width() / 3), 12), QRectF(5, 19, whole(rect.width() / 2), 9) });
}

void CJournalCell::viewNamesEmpty(QSGNode *root, const QRectF &rect)
{
    // For a width of 100 a third is 33: the lower bars run from 5 to 38 and from 43 to 76, and the
    // gap between them is 5 at every width.
    const int third = whole(rect.width() / 3);
    viewBars(root, { QRectF(5, 3, whole(rect.width() / 2), 12), QRectF(5, 19, third, 7),
        QRectF(third + 10, 19, third, 9) });
}
