/*
 * Returns the one-entry list that pairs CExecutor with its QML names.
 */
#include "cexecutor.h"
#include "qmltype.h"

QVector<QmlType> rpcQmlTypes()
{
    return {
        qmlType<CExecutor>("Tessarin.Executor", "Executor"),
    };
}
