#include "caudiosink.h"

// The interface has no code of its own; its meta-object is compiled here.
#include "moc_caudiosink.cpp"
