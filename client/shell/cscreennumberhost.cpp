#include "cscreennumberhost.h"

CScreenNumberHost::~CScreenNumberHost() = default;
