#include "cdataprovider.h"
#include "cfingerprintprovider.h"
#include "ctwainprovider.h"
#include "qmltype.h"

QVector<QmlType> hubQmlTypes()
{
    return {
        qmlType<CDataProvider>("Tessarin.DataProvider", "CDataProvider"),
        qmlType<CFingerPrintProvider>("Tessarin.DataProvider", "FingerPrintProvider"),
        qmlType<CTwainProvider>("Tessarin.TwainProvider", "CTwainProvider"),
    };
}
