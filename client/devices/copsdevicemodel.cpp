/*
 * Shows alarm panels with their sections, and below group sections their subsections. Two indexes
 * over the one section list carry the nesting: prepareChildren fills them at each rebuild and
 * addChildren reads them. Inserted or deleted sections do not rebuild the tree directly; they
 * refresh the lists, whose updates then do.
 */
#include "copsdevicemodel.h"

#include "cobjectlist.h"
#include "ctreeitem.h"

namespace {

const int groupSectionType = 5;

} // namespace

COpsDeviceModel::COpsDeviceModel(QObject *parent, const QVariantMap &filter, bool hideServerOnce, bool cached,
    bool reversed)
    : CDeviceTreeModel(parent, nullptr, QStringLiteral("OpsDevices"), filter, hideServerOnce, cached, reversed)
{
    childList = new CObjectList(this, QStringLiteral("OpsSections"), QVariantMap(), 0);
    announceAppend = true;
    // Wired by hand instead of with followChildren, so that an insertion or deletion leads to a
    // refresh and not straight to view.
    connect(childList, &CObject::updated, this, &COpsDeviceModel::view);
    connect(childList, &CObject::insertedRecord, this, &COpsDeviceModel::onSectionInsert);
    connect(childList, &CObject::deletedRecord, this, &COpsDeviceModel::onSectionDeleted);
}

void COpsDeviceModel::onSectionInsert()
{
    if (CObjectList *panels = records())
        panels->refrash();
    childList->refrash();
}

void COpsDeviceModel::onSectionDeleted()
{
    emit deletedRecord();
    onSectionInsert();
}

void COpsDeviceModel::prepareChildren()
{
    sectionsByPanel = indexByLink(childList, QStringLiteral("device"), QStringLiteral("group"), 1);
    // Also holds the rows without a group, under link 0, next to those of real groups.
    sectionsByGroup = indexByLink(childList, QStringLiteral("group"));
}

void COpsDeviceModel::addChildren(CTreeItem *panel, int depth)
{
    for (int row : sectionsByPanel.value(linkKey(panel->itemServer, panel->itemId))) {
        CTreeItem *section = addSection(panel, row, depth);
        // Only one further level is made: a type 5 section with id 12 gets the rows whose "group"
        // is 12, and these are not searched for subsections.
        if (childList->link(row, QStringLiteral("type")) != groupSectionType)
            continue;
        for (int sub : sectionsByGroup.value(linkKey(section->itemServer, section->itemId)))
            addSection(section, sub, depth + 1);
    }
}

CTreeItem *COpsDeviceModel::addSection(CTreeItem *parent, int row, int depth)
{
    const QString description = QString::number(childList->link(row, QStringLiteral("device")));
    return viewItem(parent, childList, row, depth, nullptr, &description);
}
