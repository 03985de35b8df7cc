/*
 * Pairs each peripheral class with the module and type name QML uses for it; changing either
 * string breaks the QML that imports it.
 */
#include "cfingerprintprovider.h"
#include "cimageview.h"
#include "cscanview.h"
#include "ctwainprovider.h"
#include "qmltype.h"

QVector<QmlType> peripheralsQmlTypes()
{
    return {
        qmlType<CImageView>("Tessarin.ImageView", "CImageView"),
        qmlType<CFingerPrintProvider>("Tessarin.DataProvider", "FingerPrintProvider"),
        qmlType<CTwainProvider>("Tessarin.TwainProvider", "CTwainProvider"),
        qmlType<CScanView>("Tessarin.ScanView", "CScanView"),
    };
}
