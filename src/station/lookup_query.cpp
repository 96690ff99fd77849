#include "station/lookup_query.h"

#include <array>
#include <cctype>

#include "base/upcase_text.h"
#include "geo/callsign_prefix.h"
#include "geo/table_search.h"
#include "lookup/dx_figures.h"
#include "station/coordinates.h"

namespace station {

namespace {

std::string Trimmed(TextSpan s) {
  std::string_view t(s.data, s.length);
  const size_t first = t.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(t.substr(first, t.find_last_not_of(' ') - first + 1));
}

// The query as the dialog has a typed line: at most 45 characters, in capitals.
void TypedLine(std::string_view query, Text45& line) {
  line.Assign(TextSpan(query.data(), static_cast<uint16_t>(std::min<size_t>(query.size(), 0xFFFF))));
  UpcaseText(line);
}

// Strips "kind:" from the query; false when it does not begin with it.
bool Tagged(std::string_view& query, std::string_view tag) {
  if (query.size() < tag.size()) return false;
  for (size_t i = 0; i < tag.size(); ++i)
    if ((query[i] | 0x20) != tag[i]) return false;
  query.remove_prefix(tag.size());
  return true;
}

// Every row (or the first) a table search finds from row 1 on.
using TableSearch = void (*)(TextSpan query, int16_t& index, SearchDirection direction, Text45& match);

Resolution SearchTable(std::string_view query, uint8_t method, TableSearch search, const LookupContext& context,
                       std::vector<FoundPlace>& places, std::string& why) {
  Text45 line;
  TypedLine(query, line);
  if (Trimmed(line).empty()) {
    why = method == 1 ? "an empty prefix" : "an empty country name";
    return Resolution::Invalid;
  }
  int16_t index = 1;
  Text45 match;
  for (;;) {
    search(line, index, SearchDirection::Forward, match);
    if (match.Empty()) break;
    places.push_back(TablePlace(method, match));
    if (!context.all || index == INT16_MAX) break;
    ++index;
  }
  if (!places.empty()) return Resolution::Found;
  why = method == 1 ? "no prefix begins with " + std::string(line.Data(), std::min<uint8_t>(line.Length(), 4))
                    : "no country name holds " + std::string(line.Data(), std::min<uint8_t>(line.Length(), 20));
  return Resolution::NotFound;
}

Resolution PrefixQuery(std::string_view query, const LookupContext& context, std::vector<FoundPlace>& places,
                       std::string& why) {
  Tagged(query, "prefix:");
  return SearchTable(query, 1, FindPrefix, context, places, why);
}

Resolution CountryQuery(std::string_view query, const LookupContext& context, std::vector<FoundPlace>& places,
                        std::string& why) {
  if (!Tagged(query, "country:")) return Resolution::NotMine;
  return SearchTable(query, 2, FindCountry, context, places, why);
}

Resolution PositionQuery(std::string_view query, const LookupContext&, std::vector<FoundPlace>& places,
                         std::string& why) {
  if (query.find(',') == std::string_view::npos) return Resolution::NotMine;
  const std::optional<Position> p = ReadLatLon(query, why);
  if (!p) return Resolution::Invalid;
  places.push_back(FoundPlace{"position", "", "", "", p->latitude, p->longitude});
  return Resolution::Found;
}

Resolution LocatorQuery(std::string_view query, const LookupContext&, std::vector<FoundPlace>& places,
                        std::string& why) {
  const bool tagged = Tagged(query, "locator:");
  const std::optional<Position> p = ReadLocator(query);
  if (!p) {
    if (!tagged) return Resolution::NotMine;
    why = "not a Maidenhead locator of 4, 6 or 8 characters";
    return Resolution::Invalid;
  }
  // Written as usual: field letters in capitals, subsquare letters small.
  std::string name(query);
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (i < 2) name[i] = static_cast<char>(std::toupper(c));
    if (i == 4 || i == 5) name[i] = static_cast<char>(std::tolower(c));
  }
  places.push_back(FoundPlace{"locator", "", name, "", p->latitude, p->longitude});
  return Resolution::Found;
}

// A whole callsign: tagged "call:", or any query left for the prefix search when callsigns
// are switched on or a country file is given ("prefix:" keeps the prefix search).
Resolution CallsignQuery(std::string_view query, const LookupContext& context, std::vector<FoundPlace>& places,
                         std::string& why) {
  std::string_view untagged = query;
  const bool tagged = Tagged(query, "call:");
  if (!tagged && (Tagged(untagged, "prefix:") || !(context.settings.callsigns || context.countries)))
    return Resolution::NotMine;
  Text45 line;
  TypedLine(query, line);
  const std::string call = Trimmed(line);
  if (call.empty()) {
    why = "an empty callsign";
    return Resolution::Invalid;
  }
  if (context.countries) {
    const std::optional<std::string> row = CountryFileRow(*context.countries, call);
    if (!row) {
      why = "the country file resolves nothing for " + call;
      return Resolution::NotFound;
    }
    places.push_back(TablePlace(1, Text45(TextSpan(row->data(), static_cast<uint16_t>(row->size())))));
    places.back().kind = "callsign";
    return Resolution::Found;
  }
  int16_t index = 1;
  Text45 match;
  for (;;) {
    FindCallsign(line, index, SearchDirection::Forward, match);
    if (match.Empty()) break;
    places.push_back(TablePlace(1, match));
    places.back().kind = "callsign";
    if (!context.all || index == INT16_MAX) break;
    ++index;
  }
  if (!places.empty()) return Resolution::Found;
  why = "no prefix of the built-in table begins " + call;
  return Resolution::NotFound;
}

constexpr std::array<QueryResolver, 5> kResolvers = {CountryQuery, PositionQuery, LocatorQuery, CallsignQuery,
                                                     PrefixQuery};

}  // namespace

std::span<const QueryResolver> QueryResolvers() { return kResolvers; }

Resolution ResolveQuery(std::string_view query, const LookupContext& context, std::vector<FoundPlace>& places,
                        std::string& why) {
  for (QueryResolver resolve : QueryResolvers()) {
    const Resolution r = resolve(query, context, places, why);
    if (r != Resolution::NotMine) return r;
  }
  why = "not a query veltrano lookup knows";
  return Resolution::Invalid;
}

FoundPlace TablePlace(uint8_t method, const TextRef& match) {
  FoundPlace place;
  place.kind = method == 1 ? "prefix" : "country";
  if (method == 1) {
    place.prefix = Trimmed(match.Columns(1, 4));
    place.name = Trimmed(match.Columns(6, 25));
    place.zone = Trimmed(match.Columns(42, 43));
  } else {
    place.name = Trimmed(match.Columns(1, 20));
    place.zone = Trimmed(match.Columns(37, 38));
  }
  DxPositionOf(method, match, place.latitude, place.longitude);
  return place;
}

}  // namespace station
