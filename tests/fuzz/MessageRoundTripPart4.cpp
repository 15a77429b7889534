/*
 * Instantiates the round trips of classes whose name hash leaves remainder 4.
 */
#include "MessageRoundTripPart.h"

template void fuzz::messages::addRoundTrips<4>(std::vector<fuzz::messages::Entry>& entries);
