// What `veltrano lookup` prints for a place: one line of text or one JSON object.
#pragma once

#include <string>
#include <string_view>

#include "lookup/dx_figures.h"
#include "station/lookup_query.h"

namespace station {

// Day of the sun times and the home of the figures, for the JSON objects.
struct LookupFrame {
  std::string date;      // YYYY-MM-DD
  double home_latitude;  // north positive
  double home_longitude; // WEST positive
};

// "K4: ALABAMA, prefix K4, zone 4, 31.00 N 87.00 W; short 140 deg 702 mi 1130 km; ...".
std::string TextLine(std::string_view query, const FoundPlace& place, const DxFigures& figures);

// One JSON object on one line; longitudes in it are EAST positive.
std::string JsonLine(std::string_view query, const FoundPlace& place, const DxFigures& figures,
                     const LookupFrame& frame);

// The JSON object of a query that found nothing.
std::string JsonNotFound(std::string_view query, std::string_view why);

}  // namespace station
