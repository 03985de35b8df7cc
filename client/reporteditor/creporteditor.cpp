/*
 * Creates the field collection with the root item, sized 300 by 30.
 */
#include "creporteditor.h"

#include "creporteditorfieldscollection.h"

CReportEditor::CReportEditor(QQuickItem *parent)
    : QQuickItem(parent), collection(new CReportEditorFieldsCollection(this))
{
    collection->setWidth(300);
    collection->setHeight(30);
}
