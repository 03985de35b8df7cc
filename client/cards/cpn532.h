#pragma once

// The card reader as the program sees it: a name and whether a reader
// device is open.
class cPN532
{
public:
    virtual ~cPN532();
    virtual const char *name() const;
    virtual bool status() const = 0;
};
