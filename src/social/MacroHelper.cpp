#include "social/MacroHelper.h"
