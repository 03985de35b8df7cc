#pragma once
#include <QColor>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QString>

class CElementsIcon;
class CRoundedRectangle;
class CTreeHandle;
class CTreeNode;
class CTreeText;
class CTreeViewPrivate;

// The icon of a tree row and the colour it is drawn in, from the section
// type and the item's flags 0 and 1. `tint` is invalid when the icon keeps its
// own colours; `colorName` is what a drag hands on.
struct TreeRowIcon {
    QString source;
    QColor tint;
    QString colorName;
};
TreeRowIcon treeRowIcon(const QString &type, int flag0, int flag1);

// One row of the native tree view: 30 px high, showing one node with its
// expand/collapse button, icon, name and second line. The view creates the
// rows and binds them to nodes while scrolling; a row never owns its node.
class CTreeDelegate : public QQuickItem
{
    Q_OBJECT
public:
    explicit CTreeDelegate(CTreeViewPrivate *view);

    void setNode(CTreeNode *node, double position);
    CTreeNode *node() const { return shownNode; }
    void updateData();
    void updateElements();
    void setLoading(bool value);
    bool isLoading() const { return loading; }
    bool isDimmed() const { return dimmed; }
    void expand();
    void collapse();

    // The parts of the row, for the view and its checks.
    CTreeHandle *handleItem() const { return handle; }
    QQuickItem *contentItem() const { return content; }
    CElementsIcon *iconItem() const { return icon; }
    CElementsIcon *loaderItem() const { return loader; }
    CTreeText *nameItem() const { return nameText; }
    CTreeText *descriptionItem() const { return descriptionText; }
    CRoundedRectangle *pressEffectItem() const { return pressEffect; }
    QString iconColorName() const { return iconColour; }

public slots:
    void onBackgroundAnimationStarted();
    void onBackgroundAnimationFinished();
    void onBackgroundWidthChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    int indent() const;
    QPoint dragPosition(QMouseEvent *event) const;
    void stopLoader();

    CTreeViewPrivate *view;
    CTreeHandle *handle;
    QQuickItem *content;
    CElementsIcon *loader;
    CElementsIcon *icon;
    CTreeText *nameText;
    CTreeText *descriptionText;
    CRoundedRectangle *pressEffect;
    int pressX = 0;
    int pressY = 0;
    QString iconColour;
    QParallelAnimationGroup pressAnimation;
    QPropertyAnimation pressWidth;
    QPropertyAnimation pressHeight;
    QPropertyAnimation loaderAnimation;
    double pressCentre = 0;
    CTreeNode *shownNode = nullptr;
    bool loading = false;
    bool dimmed = false;
    bool pressed = false;
    bool dragging = false;
};
