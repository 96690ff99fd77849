#include "startup/station_options.h"

bool DistanceInKm = false;
bool CallsignSearch = false;
bool RotatorAvailable = false;
