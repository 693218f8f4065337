/*
 * Joins by plain concatenation, so `rel` must bring its leading slash.
 */
#include "tests/TestPaths.h"

std::string SourcePath(const std::string& rel) { return std::string(PELLORY_SOURCE_DIR) + rel; }
std::string BinaryPath(const std::string& rel) { return std::string(PELLORY_BINARY_DIR) + rel; }
