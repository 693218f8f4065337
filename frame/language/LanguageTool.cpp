/*
 * Shows a LanguagesTool text and refreshes it on the language event, using a handler bound to this
 * object that must be removed on destruction.
 */
#include "frame/language/LanguageTool.h"

#include "frame/events/EventCenter.h"
#include "frame/language/LanguagesTool.h"

void LanguageTool::Start() {
  text = GetComponent<engine::Text>();
  OnLanguage();
  EventCenter::AddListener(EventName::Language, EventHandler::Of<&LanguageTool::OnLanguage>(this));
  subscribed_ = true;
}

void LanguageTool::OnLanguage() {
  if (auto* t = text.get()) t->SetText(LanguagesTool::Ins().GetTextByKey(LanguageKey));
}

void LanguageTool::OnDestroy() {
  // Start may not have run, and then there is nothing to remove.
  if (subscribed_)
    EventCenter::RemoveListener(EventName::Language, EventHandler::Of<&LanguageTool::OnLanguage>(this));
  subscribed_ = false;
}
