/*
 * Defines the interface's virtual destructor, out of line.
 */
#include "ccardio.h"

#include "cdesfiretag.h"

CCardIo::~CCardIo() = default;
