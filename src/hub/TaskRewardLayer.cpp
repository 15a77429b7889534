/*
 * Leaves setup to TabLayer; a refresh changes nothing.
 */
#include "hub/TaskRewardLayer.h"

bool TaskRewardLayer::init() { return TabLayer::init(); }

void TaskRewardLayer::refresh() {}
