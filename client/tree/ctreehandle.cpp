/*
 * Shows a row's expanded state as an icon; a press flips it and has the row expand or collapse its
 * node.
 */
#include "ctreehandle.h"

#include "celementsicon.h"
#include "ctreedelegate.h"

#include <QMouseEvent>

namespace {
const char *const expandIcon = "qrc:/Images/Icons/Controls/expand.svg";
const char *const collapseIcon = "qrc:/Images/Icons/Controls/collapse.svg";
} // namespace

CTreeHandle::CTreeHandle(CTreeDelegate *row)
    : QQuickItem(row)
    , row(row)
    , image(new CElementsIcon(this))
{
    setAcceptedMouseButtons(Qt::LeftButton);
    image->setPosition(QPointF(2, 7));
    image->setSize(QSizeF(16, 16));
    // Sets the first icon, since setExpanded(true) would return early.
    showState();
}

void CTreeHandle::showState()
{
    image->setSource(QString::fromLatin1(expanded ? expandIcon : collapseIcon));
}

void CTreeHandle::setExpanded(bool value)
{
    if (expanded == value)
        return;
    expanded = value;
    showState();
}

void CTreeHandle::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // The flag and icon change before the row is called, so a setExpanded coming back with the new
    // state finds nothing to do.
    const bool wasExpanded = expanded;
    expanded = !expanded;
    showState();
    if (wasExpanded)
        row->collapse();
    else
        row->expand();
}
