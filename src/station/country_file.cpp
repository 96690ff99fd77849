#include "station/country_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/text.h"
#include "geo/callsign_prefix.h"

namespace station {

namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kContinents[] = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"};

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

std::optional<int> IntIn(std::string_view s, int low, int high) {
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

std::optional<double> NumberIn(std::string_view s, double low, double high) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !(value >= low && value <= high))
    return std::nullopt;
  return value;
}

std::optional<std::string> ContinentOf(std::string_view s) {
  const std::string upper = Upper(s);
  for (std::string_view c : kContinents)
    if (upper == c) return upper;
  return std::nullopt;
}

bool IsCallCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '/';
}

// Walks the text once, entity by entity, and keeps the first error.
class Reader {
 public:
  Reader(std::string_view text, const std::string& file, CountryFile& out, std::string& error)
      : text_(text), file_(file), out_(out), error_(error) {}

  bool ReadAll() {
    for (;;) {
      SkipWhitespace();
      if (pos_ >= text_.size()) return true;
      if (!ReadEntity()) return false;
    }
  }

 private:
  bool Fail(const std::string& what) {
    error_ = file_ + ":" + std::to_string(line_) + ": " + what;
    return false;
  }

  void SkipWhitespace() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
  }

  // The entity line, then its aliases up to ";".
  bool ReadEntity() {
    const size_t eol = std::min(text_.find('\n', pos_), text_.size());
    std::string_view rest = text_.substr(pos_, eol - pos_);
    std::string_view fields[8];
    for (std::string_view& field : fields) {
      const size_t colon = rest.find(':');
      if (colon == std::string_view::npos)
        return Fail("expected an entity line of 8 fields, each ended by ':' "
                    "(Name: CQ: ITU: Continent: Lat: Lon: UTC offset: Primary prefix:)");
      field = Trim(rest.substr(0, colon));
      rest.remove_prefix(colon + 1);
    }
    if (!Trim(rest).empty())
      return Fail("expected the end of the entity line after the primary prefix's ':', found \"" +
                  std::string(Trim(rest)) + "\"");
    CountryEntity e;
    if (!ReadEntityFields(fields, e)) return false;
    const size_t index = out_.entities.size();
    const int first_line = line_;
    out_.entities.push_back(std::move(e));
    pos_ = eol;
    return ReadAliases(index, first_line);
  }

  bool ReadEntityFields(const std::string_view (&f)[8], CountryEntity& e) {
    auto found = [](std::string_view s) { return ", found \"" + std::string(s) + "\""; };
    if (f[0].empty()) return Fail("expected the entity's name before the first ':'");
    e.name = std::string(f[0]);
    const std::optional<int> cq = IntIn(f[1], 1, 40);
    if (!cq) return Fail("expected a CQ zone from 1 to 40 as the second field" + found(f[1]));
    const std::optional<int> itu = IntIn(f[2], 1, 90);
    if (!itu) return Fail("expected an ITU zone from 1 to 90 as the third field" + found(f[2]));
    const std::optional<std::string> continent = ContinentOf(f[3]);
    if (!continent)
      return Fail("expected a continent (AF, AN, AS, EU, NA, OC or SA) as the fourth field" +
                  found(f[3]));
    const std::optional<double> lat = NumberIn(f[4], -90, 90);
    if (!lat) return Fail("expected a latitude from -90 to 90 as the fifth field" + found(f[4]));
    const std::optional<double> lon = NumberIn(f[5], -180, 180);
    if (!lon)
      return Fail("expected a longitude from -180 to 180, west positive, as the sixth field" +
                  found(f[5]));
    const std::optional<double> offset = NumberIn(f[6], -24, 24);
    if (!offset)
      return Fail("expected a UTC offset in hours from -24 to 24 as the seventh field" +
                  found(f[6]));
    std::string_view primary = f[7];
    if (!primary.empty() && primary[0] == '*') primary.remove_prefix(1);
    if (primary.empty() || !std::all_of(primary.begin(), primary.end(), IsCallCharacter))
      return Fail("expected the primary prefix (letters, digits and '/') as the eighth field" +
                  found(f[7]));
    e.cq_zone = *cq;
    e.itu_zone = *itu;
    e.continent = *continent;
    e.latitude = *lat;
    e.longitude = *lon;
    e.utc_offset = *offset;
    e.primary_prefix = Upper(primary);
    return true;
  }

  // Prefixes and exact calls separated by ",", the last one ended by ";".
  bool ReadAliases(size_t entity, int first_line) {
    for (;;) {
      SkipWhitespace();
      if (pos_ >= text_.size())
        return Fail("expected ';' to end the prefixes of " + out_.entities[entity].name +
                    " (entity line " + std::to_string(first_line) + ")");
      const size_t end = text_.find_first_of(",;\n", pos_);
      const std::string_view item = Trim(text_.substr(pos_, std::min(end, text_.size()) - pos_));
      if (end == std::string_view::npos || text_[end] == '\n')
        return Fail("expected ',' or ';' after \"" + std::string(item) + "\"");
      if (item.empty())
        return Fail(std::string("expected a prefix or an =exact call before '") + text_[end] + "'");
      if (!ReadAlias(item, entity)) return false;
      pos_ = end + 1;
      if (text_[end] == ';') return true;
    }
  }

  // One alias: an optional "=", the prefix or call, then its overrides in any order.
  bool ReadAlias(std::string_view item, size_t entity) {
    const bool exact = item[0] == '=';
    if (exact) item.remove_prefix(1);
    size_t n = 0;
    while (n < item.size() && IsCallCharacter(item[n])) ++n;
    if (n == 0)
      return Fail("expected a prefix or an =exact call (letters, digits and '/'), found \"" +
                  std::string(item) + "\"");
    const std::string call = Upper(item.substr(0, n));
    CountryAlias alias;
    alias.entity = entity;
    std::string_view rest = item.substr(n);
    while (!rest.empty()) {
      const char open = rest[0];
      const char close = open == '(' ? ')' : open == '[' ? ']' : open == '<' ? '>'
                       : open == '{' ? '}' : open == '~' ? '~' : '\0';
      const size_t end = close ? rest.find(close, 1) : std::string_view::npos;
      if (end == std::string_view::npos)
        return Fail("expected an override after \"" + call +
                    "\": (CQ zone), [ITU zone], <lat/lon>, {continent} or ~UTC offset~, found \"" +
                    std::string(rest) + "\"");
      const std::string_view value = rest.substr(1, end - 1);
      if (!ReadOverride(open, value, call, alias)) return false;
      rest.remove_prefix(end + 1);
    }
    auto& table = exact ? out_.exact_calls : out_.prefixes;
    table.emplace(call, alias);  // the first of two equal aliases is kept
    if (!exact) out_.longest_prefix = std::max(out_.longest_prefix, call.size());
    return true;
  }

  bool ReadOverride(char open, std::string_view value, const std::string& call,
                    CountryAlias& alias) {
    const std::string found = " for \"" + call + "\", found \"" + std::string(value) + "\"";
    switch (open) {
      case '(':
        alias.cq_zone = IntIn(value, 1, 40);
        return alias.cq_zone ? true : Fail("expected a CQ zone from 1 to 40 in (...)" + found);
      case '[':
        alias.itu_zone = IntIn(value, 1, 90);
        return alias.itu_zone ? true : Fail("expected an ITU zone from 1 to 90 in [...]" + found);
      case '{':
        alias.continent = ContinentOf(value);
        return alias.continent ? true
                               : Fail("expected a continent (AF, AN, AS, EU, NA, OC or SA) in {...}" + found);
      case '~':
        alias.utc_offset = NumberIn(value, -24, 24);
        return alias.utc_offset ? true : Fail("expected a UTC offset from -24 to 24 in ~...~" + found);
      default: {
        const size_t slash = value.find('/');
        if (slash != std::string_view::npos) {
          alias.latitude = NumberIn(value.substr(0, slash), -90, 90);
          alias.longitude = NumberIn(value.substr(slash + 1), -180, 180);
        }
        if (alias.latitude && alias.longitude) return true;
        return Fail("expected <latitude/longitude> from -90 to 90 and -180 to 180" + found);
      }
    }
  }

  std::string_view text_;
  const std::string& file_;
  CountryFile& out_;
  std::string& error_;
  size_t pos_ = 0;
  int line_ = 1;
};

CountryMatch MatchOf(const CountryFile& file, const CountryAlias& alias, std::string matched,
                     bool exact) {
  CountryMatch m{file.entities[alias.entity], std::move(matched), exact};
  if (alias.cq_zone) m.place.cq_zone = *alias.cq_zone;
  if (alias.itu_zone) m.place.itu_zone = *alias.itu_zone;
  if (alias.latitude) m.place.latitude = *alias.latitude;
  if (alias.longitude) m.place.longitude = *alias.longitude;
  if (alias.continent) m.place.continent = *alias.continent;
  if (alias.utc_offset) m.place.utc_offset = *alias.utc_offset;
  return m;
}

std::string_view View(TextSpan s) { return std::string_view(s.data, s.length); }
TextSpan Span(std::string_view s) {
  return TextSpan(s.data(), static_cast<uint16_t>(std::min<size_t>(s.size(), 0xFFFF)));
}

}  // namespace

bool ReadCountryText(std::string_view text, const std::string& file, CountryFile& out,
                     std::string& error) {
  out = CountryFile{};
  return Reader(text, file, out, error).ReadAll();
}

bool LoadCountryFile(const std::string& path, CountryFile& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot read the country file: " + std::strerror(errno);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = path + ": cannot read the country file";
    return false;
  }
  return ReadCountryText(text.str(), path, out, error);
}

std::optional<CountryMatch> ResolveCallsign(const CountryFile& file, std::string_view callsign) {
  const std::string call = Upper(Trim(callsign));
  if (auto it = file.exact_calls.find(call); it != file.exact_calls.end())
    return MatchOf(file, it->second, call, true);
  Text45 bare;
  CallsignWithoutSuffixes(Span(call), bare);
  if (auto it = file.exact_calls.find(std::string(View(bare))); it != file.exact_calls.end())
    return MatchOf(file, it->second, std::string(View(bare)), true);
  const std::string_view part = View(CallsignPrefixPart(Span(call)));
  for (size_t n = std::min(part.size(), file.longest_prefix); n > 0; --n) {
    const std::string prefix(part.substr(0, n));
    if (auto it = file.prefixes.find(prefix); it != file.prefixes.end())
      return MatchOf(file, it->second, prefix, false);
  }
  return std::nullopt;
}

std::string PrefixResultRow(const CountryMatch& match) {
  std::string prefix = (match.exact ? match.place.primary_prefix : match.matched).substr(0, 4);
  prefix.resize(4, ' ');
  std::string name = Upper(match.place.name).substr(0, 20);
  name.resize(20, ' ');
  const double east = match.place.longitude == 0 ? 0.0 : -match.place.longitude;
  char numbers[32];
  std::snprintf(numbers, sizeof numbers, "|%6.2f|%7.2f|%-2d", match.place.latitude, east,
                match.place.cq_zone);
  return prefix + "|" + name + numbers;
}

std::optional<std::string> CountryFileRow(const CountryFile& file, std::string_view callsign) {
  const std::optional<CountryMatch> match = ResolveCallsign(file, callsign);
  if (!match) return std::nullopt;
  return PrefixResultRow(*match);
}

}  // namespace station
