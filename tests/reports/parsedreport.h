#pragma once
#include "creportparser.h"

#include <QByteArray>

class CReportSettings;

// A parsed document together with its settings, freed as the report engine
// frees them.
class ParsedReport
{
public:
    explicit ParsedReport(const QByteArray &document);
    ParsedReport(const ParsedReport &) = delete;
    ParsedReport &operator=(const ParsedReport &) = delete;
    ~ParsedReport();

    CReportParser parser;
    CReportSettings *settings = nullptr;
};
