#pragma once

#include <string>

// A path under the checkout ("/assets/..." -> "<checkout>/assets/...") or under the build folder.
std::string SourcePath(const std::string& rel);
std::string BinaryPath(const std::string& rel);
