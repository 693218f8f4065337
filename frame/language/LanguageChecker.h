#pragma once
#include <memory>

// The language types of the table localiser.
enum class LanguageType : int { EN = 0, CN = 1, HANT = 2, GER = 3, FRAN = 4, JAP = 5, KOR = 6 };

// Picks the table localiser's language from the system language.
class LanguageChecker {
 public:
  LanguageType lt = LanguageType::EN;

  static LanguageChecker& inst();
  void Init();
};
