#pragma once
#include "cjournalmodel.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QTextLayout>
#include <QVariantHash>

#include <memory>
#include <vector>

class CCellIcon;
class QSGTexture;



// What the painted cells of the three journals share: the journal model (held
// guarded: a released model leaves the cell painting nothing), the row and
// the selection flag, the repaint with its placeholder and grid lines, and
// the drawing of bars, lines, shortened text lines and the common bodies of
// two-line, name and iconed cells. CJournalDelegate gives them the model as a
// property.
class CJournalCell : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
public:
    static const QColor gridColour;
    static const QColor placeholderColour;
    static const QColor firstLineColour;
    static const QColor secondLineColour;
    static const QPointF firstLineOrigin;
    static const QPointF secondLineOrigin;
    static const QPointF iconedTextOrigin;
    static const QRectF iconRect;
    static constexpr int firstLinePixels = 12;
    static constexpr int secondLinePixels = 9;

    int row() const { return cellRow; }
    void setRow(int row);
    bool selected() const { return isSelected; }
    void setSelected(bool selected);

    // The texts the last repaint drew, in drawing order.
    QStringList shownTexts() const { return painted; }
    // Their colours.
    QVector<QColor> shownColours() const { return paintedColours; }

    // `text` shortened to `width`: while it is wider than that in `font`, its
    // last character goes; ".." follows when something went and some is left.
    static QString shortened(const QString &text, const QFont &font, qreal width);

signals:
    void rowChanged();
    void selectedChanged();

protected:
    explicit CJournalCell(QQuickItem *parent);

    // Stores a new model and repaints on its `updated`; false for a null or
    // the same model.
    bool bindModel(CJournalModel *model);
    CJournalModel *journal() const { return journalModel.data(); }

    // Every repaint describes the cell's content afresh with the view
    // operations below; the child nodes of `root` are rebuilt from it when it
    // differs from what they show.
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    // The row's values, when the row is at hand.
    virtual void updatePaintNodeResived(QSGNode *root, const QRectF &rect) = 0;
    // The placeholder, while it is not.
    virtual void updatePaintNodeEmpty(QSGNode *root, const QRectF &rect) = 0;

    void viewRect(QSGNode *root, const QRectF &rect, const QColor &colour);
    void viewLine(QSGNode *root, const QPointF &from, const QPointF &to, const QColor &colour);
    void viewBars(QSGNode *root, std::initializer_list<QRectF> bars);
    // The tinted icon of `icon` into `target`, the texture `widthSource` wide.
    void viewIcon(QSGNode *root, CCellIcon &icon, const QString &path, const QColor &colour, const QRectF &target,
        qreal widthSource, bool colourOnly = false);

    // A layout of the application's font at `pixels` (0: the font unchanged),
    // owned by the cell.
    QTextLayout *addLayout(int pixels = 0);
    // One unwrapped line of `text` shortened to the width less `margin`.
    void viewText(QSGNode *root, QTextLayout *layout, const QString &text, qreal margin, const QPointF &origin,
        const QColor &colour);
    // One unwrapped line of `text` as it stands.
    void viewWholeText(QSGNode *root, QTextLayout *layout, const QString &text, const QPointF &origin,
        const QColor &colour);

    // The two-line cell: time over date of "period" when `first` is "time",
    // otherwise the shown texts of `first` and `second`, "<...>" when empty.
    void viewTwoLines(QSGNode *root, const QString &first, const QString &second, QTextLayout *firstLayout,
        QTextLayout *secondLayout);
    // Time over date of the row's "period"; two empty lines when it is no date-time.
    void viewPeriod(QSGNode *root, QTextLayout *firstLayout, QTextLayout *secondLayout);
    // Surname ("<...>" when empty) over the names (only when not empty).
    void viewNames(QSGNode *root, const QString &surname, const QString &name, qreal margin,
        QTextLayout *firstLayout, QTextLayout *secondLayout);
    // The code's icon and text of a hash {"icon", "text", "color"}.
    void viewIconed(QSGNode *root, const QVariantHash &params, CCellIcon &icon, QTextLayout *layout);
    void viewIconedEmpty(QSGNode *root, const QRectF &rect);
    void viewFirstLineEmpty(QSGNode *root, const QRectF &rect);
    void viewTwoLinesEmpty(QSGNode *root, const QRectF &rect);
    void viewNamesEmpty(QSGNode *root, const QRectF &rect);

    // Stores a changed, non-empty text; false otherwise.
    static bool storeText(QString &slot, const QString &text);

private:
    // One rectangle, text line or image of the cell's content.
    struct Primitive
    {
        enum Kind { Rect, Text, Image } kind = Rect;
        QRectF rect; // rectangle or image target
        QColor colour;
        QTextLayout *layout = nullptr;
        QString text;
        QSGTexture *texture = nullptr;
        QRectF source;
        bool operator==(const Primitive &other) const
        {
            return kind == other.kind && rect == other.rect && colour == other.colour && layout == other.layout
                && text == other.text && texture == other.texture && source == other.source;
        }
    };
    void build(QSGNode *root) const;
    // Repaints on the model's `updated` unless the cell would show the same
    // as at its last paint.
    void onModelUpdated();

    // What the last paint showed: row, size, selection and the row's values
    // (held, so a later row cannot take their place unnoticed).
    struct Painted
    {
        bool valid = false;
        bool visible = false;
        int row = 0;
        bool selected = false;
        QSizeF size;
        QVector<QVariant> values;
    } lastPaint;

    QVector<Primitive> content;
    QVector<Primitive> shown;
    QPointer<CJournalModel> journalModel;
    int cellRow = 0;
    bool isSelected = false;
    // A layout with the last text it shortened and what came of it.
    struct Line
    {
        std::unique_ptr<QTextLayout> layout;
        QString source;
        qreal width = -1;
        QString result;
    };
    Line *lineOf(QTextLayout *layout);
    std::vector<Line> layouts;
    QStringList painted;
    QVector<QColor> paintedColours;
};
