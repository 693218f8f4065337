/*
 * Builds a list of consecutive indices counting up from 0.
 */
#include "frame/storage/UtilsCollections.h"

std::vector<std::int32_t> UtilsCollections::GetSortIntArray(int len) {
  std::vector<std::int32_t> out;
  for (int i = 0; i < len; ++i) out.push_back(i);
  return out;
}
