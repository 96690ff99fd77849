// The user's position, set once at start-up and read by the calculations and the result screen.
#pragma once

extern double HomeLatitude;   // degrees, positive North
extern double HomeLongitude;  // degrees, positive WEST (east longitudes negative)
