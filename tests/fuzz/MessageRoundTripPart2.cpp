/*
 * Instantiates the round trips of classes whose name hash leaves remainder 2.
 */
#include "MessageRoundTripPart.h"

template void fuzz::messages::addRoundTrips<2>(std::vector<fuzz::messages::Entry>& entries);
