#include "station/lookup_turn.h"

#include <cstdio>

#include "station/rotator_client.h"

namespace station {

namespace {

std::string Quoted(const std::string& s) {
  std::string q = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') {
      q += '\\';
      q += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", c);
      q += code;
    } else {
      q += c;
    }
  }
  return q + "\"";
}

}  // namespace

std::string TurnProblem(const CommandLine& line, const StationSettings& settings) {
  if (*line.lookup.turn != "short" && *line.lookup.turn != "long")
    return "--turn " + *line.lookup.turn + ": the path to turn to must be short or long";
  if (!settings.rotator)
    return "--turn needs a rotator: give --rotator HOST:PORT or set rotator = HOST:PORT in the "
           "configuration file";
  if (line.lookup.queries.size() != 1) return "--turn takes exactly one query";
  return "";
}

bool TurnToPath(const std::string& path, const StationSettings& settings, const DxFigures& figures,
                bool json, std::ostream& out, std::ostream& err) {
  const PathFigures& figure = path == "long" ? figures.longPath : figures.shortPath;
  const std::string where = "rotator " + AddressText(*settings.rotator);
  TurnResult result;
  int heading = 0;
  if (!figure.hasBearing) {
    result.message = where +
                     ": not turned: the place is home or its antipode, where every heading "
                     "leads to it";
  } else {
    heading = std::stoi(std::string(figure.degrees.Data(), figure.degrees.Length()));
    result = TurnRotator(RotatorSettings{*settings.rotator, settings.rotator_range}, heading);
  }
  if (json) {
    std::string o =
        "{\"turn\":" + Quoted(path) + ",\"rotator\":" + Quoted(AddressText(*settings.rotator));
    o += ",\"heading\":" + (figure.hasBearing ? std::to_string(heading) : std::string("null"));
    o += ",\"turned\":" + std::string(result.ok ? "true" : "false");
    if (result.ok) o += ",\"sent\":" + std::to_string(result.sent);
    o += ",\"message\":" + Quoted(result.message) + "}";
    out << o << "\n";
  } else if (result.ok) {
    out << result.message << "\n";
  }
  if (!result.ok) err << "veltrano: " << result.message << "\n";
  return result.ok;
}

}  // namespace station
