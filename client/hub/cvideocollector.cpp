/*
 * Gives the collector empty view operations, so calling either changes nothing.
 */
#include "cvideocollector.h"

CVideoCollector::CVideoCollector(QObject *parent)
    : QObject(parent)
{ }

CVideoCollector::~CVideoCollector() = default;

void CVideoCollector::resetView()
{ }

void CVideoCollector::resumeView()
{ }
