// Switches a Linux station turns on for the resident program; all off by default, and then
// every screen and search is as without them.
#pragma once

// Distances in kilometres besides miles.
extern bool DistanceInKm;
// The prefix method takes a whole callsign.
extern bool CallsignSearch;
// A rotator can be turned from the result screen.
extern bool RotatorAvailable;
