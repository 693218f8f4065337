#pragma once
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The templates a player sees: the game's windows, the start scene, the SDK's views and the game's objects (not
// ui/, the UI toolkit's demo page, nor android/, the stand-in ad network's own screen), as paths under assets/.
inline std::vector<std::filesystem::path> ShownTemplates(const std::filesystem::path& assets) {
  std::vector<std::filesystem::path> out;
  for (const char* folder : {"UI", "scenes", "sdk/views", "game"})
    for (const auto& e : std::filesystem::recursive_directory_iterator(assets / folder))
      if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// The components that label a text from the language sheet.
inline bool IsLanguageBinder(const std::string& type) {
  return type == "LanguageTool" || type == "LanguageText" || type == "LocationController" ||
         type == "LanguageComponent";
}

// A binder's sheet key ("" when it names none).
template <class J>
std::string BinderKey(const J& component) {
  for (const char* field : {"LanguageKey", "id", "key"})
    if (component.contains(field) && component[field].is_string()) return component[field].template get<std::string>();
  return "";
}
