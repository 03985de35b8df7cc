/*
 * Gives readers a default name, and leaves the device status to derived classes.
 */
#include "cpn532.h"

cPN532::~cPN532() = default;

const char *cPN532::name() const
{
    return "cPN532";
}
