#include "creport.h"

CReport::CReport(QObject *parent, int id, int server)
    : CObjectItem(parent, QStringLiteral("Reports"), id, server)
{
}
