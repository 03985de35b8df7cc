#include "qmltype.h"

#include <QWidget>

// The toolkit's own class, which pages import but never create.
QVector<QmlType> mainwindowQmlTypes()
{
    return {
        qmlType<QWidget>("Qt.Widget", "QWidget"),
    };
}
