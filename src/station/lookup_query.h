// The queries of `veltrano lookup`: each kind one resolver, tried in order.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "station/country_file.h"
#include "station/station_settings.h"

namespace station {

// A place a query found: a row of the built-in tables (method 1 or 2 with its MatchText,
// as the pop-up has it) or a position (method 3).
struct FoundPlace {
  std::string kind;    // "prefix", "country", "position", "locator" or a resolver's own
  std::string prefix;  // the prefix column, blanks cut; empty but for prefixes
  std::string name;    // the country name, blanks cut; empty for positions
  std::string zone;    // the CQ zone; empty for positions
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, WEST positive
};

struct LookupContext {
  const StationSettings& settings;
  bool all;  // every matching row, not only the first
  const CountryFile* countries = nullptr;  // the country file read, if one is given
};

enum class Resolution {
  NotMine,   // not a query of this kind: the next resolver is asked
  Found,     // places holds what it found
  NotFound,  // of this kind, nothing matches (why says what was looked for)
  Invalid,   // of this kind but malformed (why says what is wrong)
};

using QueryResolver = Resolution (*)(std::string_view query, const LookupContext& context,
                                     std::vector<FoundPlace>& places, std::string& why);

// The resolvers in the order they are asked; the last takes every query.
std::span<const QueryResolver> QueryResolvers();

// Asks the resolvers in turn.
Resolution ResolveQuery(std::string_view query, const LookupContext& context, std::vector<FoundPlace>& places,
                        std::string& why);

// The place of a prefix result or a country record (method 1 or 2) as the pop-up reads it.
FoundPlace TablePlace(uint8_t method, const TextRef& matchText);

}  // namespace station
