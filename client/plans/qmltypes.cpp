/*
 * Builds the table that gives plan classes their QML module and element names. Scene elements go
 * under one module, the visits model and its delegate under another; element names drop the
 * leading C of the class.
 */
#include "cgraphicborder.h"
#include "cgraphicitem.h"
#include "cgraphicpopup.h"
#include "cgraphicscene.h"
#include "cvisitdelegate.h"
#include "cvisitsmodel.h"
#include "qmltype.h"

QVector<QmlType> plansQmlTypes()
{
    return {
        qmlType<CGraphicScene>("Tessarin.GraphicElements", "GraphicScene"),
        qmlType<CGraphicItem>("Tessarin.GraphicElements", "GraphicItem"),
        qmlType<CGraphicPopup>("Tessarin.GraphicElements", "GraphicPopup"),
        qmlType<CGraphicBorder>("Tessarin.GraphicElements", "GraphicBorder"),
        qmlType<CVisitsModel>("Tessarin.Models", "VisitsModel"),
        qmlType<CVisitDelegate>("Tessarin.Models", "VisitDelegate"),
    };
}
