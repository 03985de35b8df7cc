/*
 * Anchors the reader interface's virtual destructor in one translation unit.
 */
#include "ccardreader.h"

CCardReader::~CCardReader() = default;
