/*
 * Builds a table of QML types in which each row carries the function that registers it. row<T>()
 * reads the class name from T's meta-object and stores a pointer to registerType<T>(), so code
 * holding only a row can register the type without knowing T. Building the table registers
 * nothing.
 */
#include "viewqmltypes.h"

#include "celementsicon.h"
#include "celementsline.h"
#include "celementsreferencepoint.h"
#include "celementsscrollarea.h"
#include "cpixmap.h"
#include "croundedpixmap.h"
#include "ctreeview.h"

#include <QtQml>

namespace {
template<typename T>
void registerType(const char *module, const char *name)
{
    qmlRegisterType<T>(module, 1, 0, name);
}

template<typename T>
TreeViewQmlType row(const char *module, const char *name)
{
    return { module, name, T::staticMetaObject.className(), &registerType<T> };
}
} // namespace

QVector<TreeViewQmlType> treeViewQmlTypes()
{
    return {
        row<CTreeView>("Tessarin.Controls", "AdvancedTree"),
        row<CRoundedPixmap>("Tessarin.Controls", "RoundedPixmap"),
        row<CElementsIcon>("Tessarin.Elements", "Icon"),
        row<CElementsLine>("Tessarin.Elements", "StyledLine"),
        row<CElementsReferencePoint>("Tessarin.Elements", "ReferencePoint"),
        row<CElementsScrollArea>("Tessarin.Elements", "ScrollerArea"),
        row<CPixmap>("Tessarin.Pixmap", "CPixmap"),
    };
}
