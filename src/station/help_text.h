// The texts of --help and --version, made from the tables of options and keys.
#pragma once

#include <string>

namespace station {

std::string HelpText();
std::string VersionText();

}  // namespace station
