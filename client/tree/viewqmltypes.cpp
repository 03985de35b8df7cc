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
} // namespace

QVector<TreeViewQmlType> treeViewQmlTypes()
{
    return {
        { "Tessarin.Controls", "AdvancedTree", &registerType<CTreeView> },
        { "Tessarin.Controls", "RoundedPixmap", &registerType<CRoundedPixmap> },
        { "Tessarin.Elements", "Icon", &registerType<CElementsIcon> },
        { "Tessarin.Elements", "StyledLine", &registerType<CElementsLine> },
        { "Tessarin.Elements", "ReferencePoint", &registerType<CElementsReferencePoint> },
        { "Tessarin.Elements", "ScrollerArea", &registerType<CElementsScrollArea> },
        { "Tessarin.Pixmap", "CPixmap", &registerType<CPixmap> },
    };
}
