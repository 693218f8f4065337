#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

// The user-perceived characters of a UTF-8 text (grapheme clusters: a letter with its combining marks, an emoji
// with its modifiers), each as its UTF-8 bytes. Invalid bytes come out as U+FFFD.
std::vector<std::string> Graphemes(std::string_view utf8);

}  // namespace engine::text
