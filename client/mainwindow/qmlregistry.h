#pragma once
#include "qmltype.h"

// Every subsystem's QML types, in the order of building.
QVector<QmlType> qmlTypeTable();

// Registers every row of the table and the meta type "TParams" with its
// conversion to a sequence QML can iterate. Runs once per process; later
// calls do nothing.
void registerQmlTypes();
