/*
 * Instantiates the round trips of classes whose name hash leaves remainder 0.
 */
#include "MessageRoundTripPart.h"

template void fuzz::messages::addRoundTrips<0>(std::vector<fuzz::messages::Entry>& entries);
