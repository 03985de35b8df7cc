#pragma once
#include "cobjectlist.h"
#include "cobjectmodel.h"

// The tree servers > districts > persons: its own "Persons" list from the
// filter, rebuilt also when the hub's shared "Districts" list changes.
class CPersonsModel : public CObjectModel
{
    Q_OBJECT
public:
    CPersonsModel(QObject *parent, const QVariantMap &filter, bool hideServerOnce, bool cached, bool reversed);

    void parentCollapsed(const QModelIndex &index) override;
    void parentExpanded(const QModelIndex &index) override;

public slots:
    // The tree comes with the persons tree; until then nothing is shown.
    void view() override;
};
