#include "core/MacroHelper.h"
