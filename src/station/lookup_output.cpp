#include "station/lookup_output.h"

#include <cstdio>

#include "station/coordinates.h"

namespace station {

namespace {

std::string Of(const TextRef& text) { return std::string(text.Data(), text.Length()); }

std::string PathText(const char* label, const PathFigures& path) {
  return std::string(label) + " " + Of(path.degrees) + " deg " + Of(path.miles) + " mi " + Of(path.km) + " km";
}

std::string SunText(const char* label, const SunFigures& sun) {
  if (!sun.rises) return std::string(label) + " none";
  return std::string(label) + " " + Of(sun.sunriseText) + " " + Of(sun.sunsetText);
}

std::string JsonString(std::string_view s) {
  std::string out = "\"";
  for (const char c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u >= 0x80) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);  // the tables hold ASCII; keep any other byte visible
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonNumber(double v) {
  if (v == 0) v = 0;  // no "-0"
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

std::string JsonPath(const PathFigures& path) {
  return "{\"bearing\":" + (path.hasBearing ? Of(path.degrees) : std::string("null")) + ",\"miles\":" +
         Of(path.miles) + ",\"km\":" + Of(path.km) + "}";
}

// "6.59z" as "06:59".
std::string JsonTime(const Text8& text) {
  std::string t = Of(text);
  if (!t.empty() && t.back() == 'z') t.pop_back();
  const size_t point = t.find('.');
  if (point == std::string::npos) return "null";
  std::string hour = t.substr(0, point);
  if (hour.size() < 2) hour.insert(0, "0");
  return "\"" + hour + ":" + t.substr(point + 1) + "\"";
}

std::string JsonSun(const SunFigures& sun) {
  if (!sun.rises) return "{\"sunrise\":null,\"sunset\":null}";
  return "{\"sunrise\":" + JsonTime(sun.sunriseText) + ",\"sunset\":" + JsonTime(sun.sunsetText) + "}";
}

}  // namespace

std::string TextLine(std::string_view query, const FoundPlace& place, const DxFigures& f) {
  std::string line = std::string(query) + ":";
  if (!place.name.empty()) line += " " + place.name + ",";
  if (!place.prefix.empty()) line += " prefix " + place.prefix + ",";
  if (!place.zone.empty()) line += " zone " + place.zone + ",";
  line += " " + PositionText(Position{f.latitude, f.longitude});
  line += "; " + PathText("short", f.shortPath) + "; " + PathText("long", f.longPath);
  line += "; " + SunText("sun at DX", f.atDx) + "; " + SunText("sun at home", f.atHome);
  return line;
}

std::string JsonLine(std::string_view query, const FoundPlace& place, const DxFigures& f, const LookupFrame& frame) {
  std::string o = "{\"query\":" + JsonString(query) + ",\"found\":true,\"kind\":" + JsonString(place.kind);
  if (!place.prefix.empty()) o += ",\"prefix\":" + JsonString(place.prefix);
  if (!place.name.empty()) o += ",\"name\":" + JsonString(place.name);
  if (!place.zone.empty()) {
    const bool digits = place.zone.find_first_not_of("0123456789") == std::string::npos;
    o += ",\"zone\":" + (digits ? std::to_string(std::stoi(place.zone)) : JsonString(place.zone));
  }
  o += ",\"latitude\":" + JsonNumber(f.latitude) + ",\"longitude\":" + JsonNumber(-f.longitude);
  o += ",\"short\":" + JsonPath(f.shortPath) + ",\"long\":" + JsonPath(f.longPath);
  o += ",\"sun_dx\":" + JsonSun(f.atDx) + ",\"sun_home\":" + JsonSun(f.atHome);
  o += ",\"date\":" + JsonString(frame.date) + ",\"home\":{\"latitude\":" + JsonNumber(frame.home_latitude) +
       ",\"longitude\":" + JsonNumber(-frame.home_longitude) + "}}";
  return o;
}

std::string JsonNotFound(std::string_view query, std::string_view why) {
  return "{\"query\":" + JsonString(query) + ",\"found\":false,\"error\":" + JsonString(why) + "}";
}

}  // namespace station
