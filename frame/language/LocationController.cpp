/*
 * Fills a text element as it starts, font first, then words.
 */
#include "frame/language/LocationController.h"

#include <algorithm>
#include <cctype>

#include "frame/language/LanguagesTool.h"

void LocationController::Start() {
  if (!text) text = GetComponent<engine::Text>();
  engine::Text* t = text.get();
  if (!t) return;
  auto& tool = LanguagesTool::Ins();
  // Read before SetFont below: the tool keeps the first non-empty name it is given, which must not
  // be the Thai face.
  tool.SetDefaultFont(t->font());
  if (tool.IsThai()) t->SetFont(tool.ThaiFont());  // a new face: the text is laid out again
  bool blank = std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c); });
  if (!blank) t->SetText(tool.GetTextByKey(id));
}
