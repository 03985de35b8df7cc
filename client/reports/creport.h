#pragma once
#include "cobjectitem.h"

// The record of a report template (section "Reports") on one server. The
// report requests and exports come with the report engine.
class CReport : public CObjectItem
{
    Q_OBJECT
public:
    CReport(QObject *parent, int id, int server);
};
