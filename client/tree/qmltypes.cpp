/*
 * Returns the table that ties each C++ class of the tree to its QML module and name. QML code
 * depends on these strings, so changing one breaks the imports that use it. Apart from the
 * CTreeModel row, the modules and names equal those in treeViewQmlTypes() and need to be changed
 * in both.
 */
#include "cdatacollection.h"
#include "celementsicon.h"
#include "celementsline.h"
#include "celementsreferencepoint.h"
#include "celementsscrollarea.h"
#include "cpixmap.h"
#include "croundedpixmap.h"
#include "ctreemodel.h"
#include "ctreeview.h"
#include "qmltype.h"

// The tree model, the tree view and its small native items.
QVector<QmlType> treeQmlTypes()
{
    return {
        qmlType<CTreeView>("Tessarin.Controls", "AdvancedTree"),
        qmlType<CRoundedPixmap>("Tessarin.Controls", "RoundedPixmap"),
        qmlType<CElementsIcon>("Tessarin.Elements", "Icon"),
        qmlType<CElementsLine>("Tessarin.Elements", "StyledLine"),
        qmlType<CElementsReferencePoint>("Tessarin.Elements", "ReferencePoint"),
        qmlType<CElementsScrollArea>("Tessarin.Elements", "ScrollerArea"),
        qmlType<CPixmap>("Tessarin.Pixmap", "CPixmap"),
        qmlType<CTreeModel>("Tessarin.Models", "AdvancedTreeModel"),
    };
}
