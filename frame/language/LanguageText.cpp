/*
 * Looks its key up through LanguagesTool and subscribes to no language event.
 */
#include "frame/language/LanguageText.h"

#include "frame/language/LanguagesTool.h"

void LanguageText::Start() {
  text = GetComponent<engine::Text>();
  if (auto* t = text.get()) t->SetText(LanguagesTool::Ins().GetTextByKey(LanguageKey));
}
