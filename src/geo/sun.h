// The sun for the day of the last update: declination, equation of time, sunrise and sunset.
#pragma once

#include <cstdint>

// Days of the months January..December; February always has 28.
extern const uint8_t DaysInMonth[12];

// Fourier terms for k = 1..4, four per harmonic in the order: declination sin kt, declination
// cos kt (degrees), equation of time sin kt, equation of time cos kt (minutes).
extern const double SunSeriesCoefficients[16];

extern double SunDeclination;  // radians, north positive
extern double EquationOfTime;  // hours, apparent minus mean solar time

// Sets SunDeclination and EquationOfTime for a calendar date (the year does not matter:
// 29 February counts as 1 March). A month outside 1..12 is taken as the nearest of 1 and 12,
// a day outside 1..31 as the nearest of 1 and 31, so a garbled date still gives a day 1..365.
void UpdateSunForDate(uint8_t month, uint8_t day);

// UpdateSunForDate for the machine's local date (sun_today.cpp).
void UpdateSunForToday();

// Sunrise and sunset in UTC hours (0 <= t < 24) at lat/lon (degrees, north and WEST
// positive) for the last update. False, with neither output written, when the sun stays
// below the horizon all day; under a midnight sun both times are local solar midnight.
// Local noon is brought into 0..24 by as many whole days as it takes, so longitudes
// beyond a full turn east or west still give times of day.
bool SunTimes(double lat, double lon, double& sunrise, double& sunset);
