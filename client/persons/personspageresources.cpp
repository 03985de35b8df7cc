#include "personspageresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE may not stand inside a namespace.
static void initPersonsQrc()
{
    Q_INIT_RESOURCE(personspages);
}

void initPersonsPageResources()
{
    initPersonsQrc();
}
