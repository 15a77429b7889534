/*
 * Defines both links empty; calling one before it is filled throws std::bad_function_call.
 */
#include "uikit/CarriedViews.h"

std::function<std::vector<platform::Node*>()> CarriedViews::views;
std::function<void()> CarriedViews::reset;
