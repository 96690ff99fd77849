/*
 * Initial home position, read afresh by each GreatCircle call; 94.66 is west.
 */
#include "geo/home_location.h"

double HomeLatitude = 39.0;
double HomeLongitude = 94.66;
