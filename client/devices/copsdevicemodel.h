#pragma once
#include "cdevicetreemodel.h"
#include "cobjectlist.h"


// Servers > alarm panels > their sections > the subsections of group
// sections (type 5), on lists of its own of "OpsDevices" (with the filter)
// and "OpsSections". A section's description is its panel's id. A section
// inserted or deleted makes both lists select again; the first tree comes
// with the lists' first replies.
class COpsDeviceModel : public CDeviceTreeModel
{
    Q_OBJECT
    Q_PROPERTY(CObjectList *objectSections READ objectSections CONSTANT)
public:
    explicit COpsDeviceModel(QObject *parent = nullptr, const QVariantMap &filter = QVariantMap(),
        bool hideServerOnce = false, bool cached = false, bool reversed = false);

    CObjectList *objectSections() const { return childList; }

public slots:
    void onSectionInsert();
    void onSectionDeleted();

protected:
    void prepareChildren() override;
    void addChildren(CTreeItem *panel, int depth) override;

private:
    CTreeItem *addSection(CTreeItem *parent, int row, int depth);

    LinkIndex sectionsByPanel; // sections outside any group
    LinkIndex sectionsByGroup;
};
