// Kept for the files that still include the rounding helpers from here; the
// helpers live in base/, which the save file and the level reader share.
#pragma once

#include "base/numbers.h"
