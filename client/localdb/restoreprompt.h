#pragma once

// The start-up question whether a database that cannot be opened is to be
// restored; true when the operator answers Ok.
bool askRestoreDatabase();
