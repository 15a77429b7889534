/*
 * Instantiates the round trips of classes whose name hash leaves remainder 3.
 */
#include "MessageRoundTripPart.h"

template void fuzz::messages::addRoundTrips<3>(std::vector<fuzz::messages::Entry>& entries);
