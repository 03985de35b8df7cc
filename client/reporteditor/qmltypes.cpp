/*
 * Lists the designer's classes with the module and the name that go with each in QML. QML sources
 * refer to these names, so changing one breaks the documents that use it, whereas the C++ class
 * name does not matter to them.
 */
#include "creporteditor.h"
#include "creporteditorbutton.h"
#include "creporteditorfield.h"
#include "creporteditorfieldmarker.h"
#include "creporteditorfieldscollection.h"
#include "creporteditorpopupbutton.h"
#include "creporteditorrect.h"
#include "creporteditorscrollarea.h"
#include "creporteditorscroller.h"
#include "creporteditorsortbutton.h"
#include "creporteditortemplate.h"
#include "qmltype.h"

QVector<QmlType> reporteditorQmlTypes()
{
    // The QML name cannot be derived from the class: CReportEditorRect becomes ReportRect, while
    // CReportEditorScroller becomes plain Scroller.
    return {
        qmlType<CReportEditorFieldMarker>("Tessarin.ReportEditor", "FieldMarker"),
        qmlType<CReportEditorSortButton>("Tessarin.ReportEditor", "SortButton"),
        qmlType<CReportEditorPopupButton>("Tessarin.ReportEditor", "PopupButton"),
        qmlType<CReportEditorButton>("Tessarin.ReportEditor", "EditorButton"),
        qmlType<CReportEditorTemplate>("Tessarin.ReportEditor", "EditorTemplate"),
        qmlType<CReportEditor>("Tessarin.ReportEditor", "ReportEditor"),
        qmlType<CReportEditorFieldsCollection>("Tessarin.ReportEditor", "ReportFieldsCollection"),
        qmlType<CReportEditorRect>("Tessarin.ReportEditor", "ReportRect"),
        qmlType<CReportEditorField>("Tessarin.ReportEditor", "ReportField"),
        qmlType<CReportEditorScroller>("Tessarin.ReportEditor", "Scroller"),
        qmlType<CReportEditorScrollArea>("Tessarin.ReportEditor", "ScrollArea"),
    };
}
