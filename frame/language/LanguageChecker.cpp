/*
 * Maps the system language to one of the seven table languages and keeps it in one shared object,
 * where lt stays EN until Init runs.
 */
#include "frame/language/LanguageChecker.h"

#include "platform/device/Device.h"

LanguageChecker& LanguageChecker::inst() {
  static LanguageChecker checker;
  return checker;
}

void LanguageChecker::Init() {
  using L = engine::SystemLanguage;
  switch (engine::Device::systemLanguage()) {
    case L::Chinese:
    case L::ChineseSimplified: lt = LanguageType::CN; break;
    case L::ChineseTraditional: lt = LanguageType::HANT; break;
    case L::German: lt = LanguageType::GER; break;
    case L::French: lt = LanguageType::FRAN; break;
    case L::Japanese: lt = LanguageType::JAP; break;
    case L::Korean: lt = LanguageType::KOR; break;
    // System languages without a case of their own use English.
    default: lt = LanguageType::EN; break;
  }
}
