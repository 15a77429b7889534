/*
 * Instantiates the round trips of classes whose name hash leaves remainder 5.
 */
#include "MessageRoundTripPart.h"

template void fuzz::messages::addRoundTrips<5>(std::vector<fuzz::messages::Entry>& entries);
