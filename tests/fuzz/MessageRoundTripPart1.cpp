/*
 * Instantiates the round trips of classes whose name hash leaves remainder 1.
 */
#include "MessageRoundTripPart.h"

template void fuzz::messages::addRoundTrips<1>(std::vector<fuzz::messages::Entry>& entries);
