/*
 * Declares a button that keeps its own expanded flag and passes presses on to its row.
 */
#pragma once
#include <QQuickItem>

class CElementsIcon;
class CTreeDelegate;

// The expand/collapse button of a tree row.
class CTreeHandle : public QQuickItem
{
    Q_OBJECT
public:
    explicit CTreeHandle(CTreeDelegate *row);

    void setExpanded(bool value);
    bool isExpanded() const { return expanded; }
    CElementsIcon *imageItem() const { return image; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void showState();

    // Also the parent item, so it outlives this button.
    CTreeDelegate *row;
    CElementsIcon *image;
    bool expanded = true;
};
