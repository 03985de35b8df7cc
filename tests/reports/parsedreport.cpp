/*
 * Builds the settings on the finished parser, and on destruction deletes the settings first, then
 * the groups, record set, result and fields that the parser hands out by pointer.
 */
#include "parsedreport.h"

#include "creportfield.h"
#include "creportgroup.h"
#include "creportrecordset.h"
#include "creportresult.h"
#include "creportsettings.h"

ParsedReport::ParsedReport(const QByteArray &document)
    : parser(document)
    , settings(new CReportSettings(&parser))
{
}

ParsedReport::~ParsedReport()
{
    delete settings;
    qDeleteAll(parser.groups());
    delete parser.recordSet();
    delete parser.result();
    qDeleteAll(parser.fields());
}
