/*
 * Defines the tag interface's destructor once, outside the header.
 */
#include "cdesfiretag.h"

CDesfireTag::~CDesfireTag() = default;
