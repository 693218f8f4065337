/*
 * Keeps a text element in step with LanguageManager: it fills the text on creation, then again on
 * each change event until destroyed.
 */
#include "frame/language/LanguageComponent.h"

#include "frame/events/EventDispatcher.h"
#include "frame/language/LanguageManager.h"

void LanguageComponent::Awake() {
  Agree();
  EventDispatcher::AddListener(LanguageManager::OnLanguageChangeKey,
                               EventHandler::Of<&LanguageComponent::OnLanguageChange>(this));
}

void LanguageComponent::OnDestroy() {
  // A fresh handler matches the stored one because equality compares only target and method.
  // Without the removal the bus would keep a pointer to this object.
  EventDispatcher::RemoveListener(LanguageManager::OnLanguageChangeKey,
                                  EventHandler::Of<&LanguageComponent::OnLanguageChange>(this));
}

void LanguageComponent::OnLanguageChange(const std::any&) { Agree(); }

void LanguageComponent::FindTxt() {
  // The element is cached once found; while it is null, each Agree looks again.
  if (!txt)
    if (auto* o = text.get()) txt = o->GetComponent<engine::Text>();
}

void LanguageComponent::Agree() {
  FindTxt();
  auto& manager = LanguageManager::inst();
  manager.Init();  // the language type is known only after the first Init
  std::string value = manager.GetTxt(key, manager.languageType());
  if (auto* t = txt.get()) t->SetText(std::move(value));
}
