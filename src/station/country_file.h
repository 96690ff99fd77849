// A country file in the CT format that contest and logging programs share: per entity a
// line "Name: CQ: ITU: Continent: Lat: Lon: UTC offset: Primary prefix:" (longitude WEST
// positive), then its prefixes and "=exact calls", separated by commas and ended by ";",
// each with optional overrides: (CQ) [ITU] <lat/lon> {continent} ~UTC offset~.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace station {

struct CountryEntity {
  std::string name;
  int cq_zone = 0;
  int itu_zone = 0;
  std::string continent;
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, WEST positive
  double utc_offset = 0;
  std::string primary_prefix;  // without the "*" that marks an entity of a secondary list
};

// A prefix or exact call of an entity, with what it overrides.
struct CountryAlias {
  size_t entity = 0;  // index into CountryFile::entities
  std::optional<int> cq_zone;
  std::optional<int> itu_zone;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<std::string> continent;
  std::optional<double> utc_offset;
};

struct CountryFile {
  std::vector<CountryEntity> entities;
  std::unordered_map<std::string, CountryAlias> exact_calls;  // by call, in capitals
  std::unordered_map<std::string, CountryAlias> prefixes;     // by prefix, in capitals
  size_t longest_prefix = 0;
};

// What a callsign resolves to: its entity with the overrides of the alias applied.
struct CountryMatch {
  CountryEntity place;  // name, zones, continent, position and offset as they apply
  std::string matched;  // the prefix or the exact call that matched
  bool exact = false;
};

// Reads the text of a country file. A malformed entity or alias stops it: false, with an
// error that names the file, the line and what was expected there.
bool ReadCountryText(std::string_view text, const std::string& file, CountryFile& out,
                     std::string& error);

// Reads the country file at path.
bool LoadCountryFile(const std::string& path, CountryFile& out, std::string& error);

// Resolves a callsign (any letter case, blanks around it dropped): an exact call first (as
// given, then without the suffixes /P /M /MM /AM /QRP /A or a lone digit), then the longest
// prefix that the call's country part begins with (of PREFIX/CALL or CALL/PREFIX the
// shorter part).
std::optional<CountryMatch> ResolveCallsign(const CountryFile& file, std::string_view callsign);

// The match as a row of the built-in prefix table's result: the prefix (for an exact call
// the entity's primary prefix) in 4 columns, "|", the name in capitals cut or padded to 20,
// "|", latitude in 6 columns, "|", longitude EAST positive in 7 columns, "|", CQ zone.
std::string PrefixResultRow(const CountryMatch& match);

// The prefix result row of a callsign, or nothing when the file resolves nothing for it:
// what the pop-up gets from the machine's country file.
std::optional<std::string> CountryFileRow(const CountryFile& file, std::string_view callsign);

}  // namespace station
