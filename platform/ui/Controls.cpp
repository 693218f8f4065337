/*
 * Runs the interactive controls: Selectable turns pointer events into pressed and hovered state
 * and shows it as a tint or scale, and the derived controls add their reaction to clicks, text and
 * keys. Partner objects that are not already set are looked up by path in Awake, and state is
 * pushed onto them through LateUpdate or RefreshShownValue. Overrides of Awake, LateUpdate and
 * OnDisable run the Selectable version first. Listeners are called after the new value is stored
 * and shown, so they can read the control's current state.
 */
#include "platform/ui/Controls.h"

#include <algorithm>

#include "platform/scene/ChangeSignal.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"

namespace engine {

// Follows the path one segment at a time and gives nullptr at the first step that leads nowhere.
// From a button, "../Label" goes to its parent and then to that parent's child Label. Empty
// segments and "." stay in place, so an empty path returns the starting object.
GameObject* FindRelative(GameObject* from, const std::string& path) {
  GameObject* o = from;
  size_t i = 0;
  while (o && i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string part = path.substr(i, j - i);
    if (part == "..") o = o->parent();
    else if (!part.empty() && part != ".") o = o->FindChild(part);
    // After the last segment i is path.size() + 1, which ends the loop; a path ending in a slash
    // gets one more, empty segment.
    i = j + 1;
  }
  return o;
}

namespace {
template <class T>
T* Resolve(GameObject* from, const std::string& path) {
  // FindRelative would return the starting object for an empty path, but here an empty path means
  // that nothing was configured.
  if (path.empty()) return nullptr;
  GameObject* o = FindRelative(from, path);
  return o ? o->GetComponent<T>() : nullptr;
}

// Multiplies per channel, alpha included, and caps at 1: 0.8 * 1 with m = 2 gives 1, not 1.6.
Color Mul(Color a, Color b, float m = 1) {
  return {std::min(a.r * b.r * m, 1.f), std::min(a.g * b.g * m, 1.f), std::min(a.b * b.b * m, 1.f), std::min(a.a * b.a * m, 1.f)};
}
}  // namespace

// ---- selectable ---------------------------------------------------------------------------------------------

bool Selectable::IsInteractable() const { return interactable_ && ui::GroupsAllowInteraction(*gameObject()); }

void Selectable::Awake() {
  if (!target_) {
    // The object's own graphic is used only when no path is given; a path that does not resolve
    // leaves the target empty.
    if (auto* g = Resolve<Graphic>(gameObject(), targetGraphicPath)) target_ = g;
    else if (targetGraphicPath.empty()) target_ = gameObject()->GetComponent<Graphic>();
  }
}

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  ApplyTransition();
}

void Selectable::LateUpdate() {
  // Rechecks usability only when the structure generation has moved since the last look, so an
  // idle control costs one comparison.
  if (ChangeSignal::structureGeneration() == seenStructure_) return;
  seenStructure_ = ChangeSignal::structureGeneration();
  ApplyTransition();
}

void Selectable::OnDisable() {
  // Cleared before ApplyTransition, so that a control disabled in mid-press gets its original
  // scale back.
  pressed_ = hovered_ = false;
  ApplyTransition();
}

bool Selectable::HandlesPointerEvent(PointerEvent kind) const {
  return kind == PointerEvent::Enter || kind == PointerEvent::Exit || kind == PointerEvent::Down || kind == PointerEvent::Up;
}

void Selectable::OnPointerEvent(PointerEvent kind, PointerEventData&) {
  switch (kind) {
    case PointerEvent::Enter: hovered_ = true; break;
    case PointerEvent::Exit: hovered_ = false; break;
    // A press that starts while the control is locked is not remembered, so unlocking it before
    // the release does not show it as pressed.
    case PointerEvent::Down: pressed_ = IsInteractable(); break;
    case PointerEvent::Up: pressed_ = false; break;
    default: break;
  }
  ApplyTransition();
}

void Selectable::ApplyTransition() {
  bool usable = IsInteractable();
  if (transition == Transition::ColorTint) {
    if (Graphic* g = target_.get()) {
      // Disabled wins over pressed, pressed over highlighted.
      Color c = !usable ? colors.disabled : pressed_ ? colors.pressed : hovered_ ? colors.highlighted : colors.normal;
      g->SetTint(Mul(c, Color::White(), colors.colorMultiplier));
    }
  } else if (transition == Transition::Scale) {
    bool want = usable && pressed_;
    // scaled_ makes sure the base scale is read only while unscaled. Without it, a second event
    // during a press would take the shrunken scale as the base, and a pressedScale of 0.9 would
    // compound to 0.81.
    if (want && !scaled_) {
      baseScale_ = transform().localScale();
      transform().SetLocalScale(baseScale_ * pressedScale);
      scaled_ = true;
    } else if (!want && scaled_) {
      transform().SetLocalScale(baseScale_);
      scaled_ = false;
    }
  }
}

// ---- button -------------------------------------------------------------------------------------------------

void Button::Press() {
  // Clicks and direct calls pass through the same check, so calling this on a locked or inactive
  // button does nothing.
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

bool Button::HandlesPointerEvent(PointerEvent kind) const {
  return kind == PointerEvent::Click || Selectable::HandlesPointerEvent(kind);
}

void Button::OnPointerEvent(PointerEvent kind, PointerEventData& data) {
  if (kind == PointerEvent::Click) Press();
  else Selectable::OnPointerEvent(kind, data);
}

// ---- toggle -------------------------------------------------------------------------------------------------

void Toggle::Awake() {
  Selectable::Awake();
  if (!graphic_) graphic_ = Resolve<Graphic>(gameObject(), graphicPath);
  // Goes through SetGroup instead of assigning the field, because the toggle also has to register
  // with the group.
  if (!group_)
    if (auto* g = Resolve<ToggleGroup>(gameObject(), groupPath)) SetGroup(g);
  // Shows the initial state at once instead of waiting for the next frame.
  LateUpdate();
}

void Toggle::OnDestroy() {
  if (auto* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::LateUpdate() {
  Selectable::LateUpdate();
  if (Graphic* g = graphic_.get()) {
    Color t = g->tint();
    // The mark is hidden through its tint alpha, leaving its colour channels and enabled flag
    // alone.
    t.a = isOn_ ? 1.f : 0.f;
    g->SetTint(t);
  }
}

void Toggle::SetGroup(ToggleGroup* g) {
  // Must come before group_ is overwritten, or the old group would keep this toggle in its list.
  if (auto* old = group_.get()) old->UnregisterToggle(this);
  group_ = g;
  if (g) {
    g->RegisterToggle(this);
    // A toggle that is already on when it joins switches the group's other toggles off.
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.get();
  // Refuses to switch off the only toggle that is on, unless the group allows that.
  if (!on && g && !g->allowSwitchOff && g->AnyTogglesOn() && g->ActiveToggles().size() == 1 && isOn_) return;
  // Stored before the group is told. If A is on and B is switched on, both count as active while A
  // is being switched off, so the check above sees two and lets A go.
  isOn_ = on;
  if (on && g) g->NotifyToggleOn(this);
  LateUpdate();
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

bool Toggle::HandlesPointerEvent(PointerEvent kind) const {
  return kind == PointerEvent::Click || Selectable::HandlesPointerEvent(kind);
}

void Toggle::OnPointerEvent(PointerEvent kind, PointerEventData& data) {
  if (kind != PointerEvent::Click) return Selectable::OnPointerEvent(kind, data);
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  // Also drops entries whose toggle no longer exists.
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
  // Walks a copy because SetIsOn runs listeners, which may add or remove toggles in the group.
  for (auto& r : std::vector<Ref<Toggle>>(toggles_))
    if (Toggle* t = r.get(); t && t != on && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff() {
  bool keep = allowSwitchOff;
  // Lifted for the loop, since otherwise the last toggle still on would refuse to switch off; the
  // previous setting is put back afterwards.
  allowSwitchOff = true;
  for (auto& r : std::vector<Ref<Toggle>>(toggles_))
    if (Toggle* t = r.get()) t->SetIsOn(false);
  allowSwitchOff = keep;
}

// ---- input field --------------------------------------------------------------------------------------------

namespace {
// Editing works on code points, so that the character limit and deletion count characters and not
// UTF-8 bytes: "é" is two bytes but one element here.
std::u32string ToU32(const std::string& s) {
  auto v = DecodeUtf8(s);
  return {v.begin(), v.end()};
}
std::string ToUtf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) AppendUtf8(out, c);
  return out;
}
bool Digit(char32_t c) { return c >= '0' && c <= '9'; }
bool AsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

void InputField::Awake() {
  Selectable::Awake();
  if (!textComponent_) textComponent_ = Resolve<Text>(gameObject(), textComponentPath);
  if (!placeholder_) placeholder_ = Resolve<Graphic>(gameObject(), placeholderPath);
  LateUpdate();
}

// Decides whether c may be inserted at pos into the text cur, which does not contain c yet.
bool InputField::IsValidChar(char32_t c, const std::u32string& cur, size_t pos) const {
  // Line breaks are handled before the control character test below, which would reject them.
  if (c == '\n' || c == '\r') return lineType != LineType::SingleLine;
  if (c < 0x20) return false;
  switch (contentType) {
    case ContentType::Standard:
    case ContentType::Password: return true;
    case ContentType::Pin: return Digit(c);
    // A minus is accepted only as the first character and only once: "-5" can be typed, "5-"
    // cannot.
    case ContentType::IntegerNumber: return Digit(c) || (c == '-' && pos == 0 && cur.find('-') == std::u32string::npos);
    case ContentType::DecimalNumber:
      return Digit(c) || (c == '-' && pos == 0 && cur.find('-') == std::u32string::npos) ||
             (c == '.' && cur.find('.') == std::u32string::npos);
    case ContentType::Alphanumeric: return Digit(c) || AsciiLetter(c);
    // From 0xC0 up everything is accepted, so accented and non-Latin names can be typed.
    case ContentType::Name: return c == ' ' || c == '\'' || c == '-' || AsciiLetter(c) || c >= 0xC0;
    case ContentType::EmailAddress:
      return Digit(c) || AsciiLetter(c) || std::u32string(U"!#$%&'*+/=?^_`{|}~.-").find(c) != std::u32string::npos ||
             (c == '@' && cur.find('@') == std::u32string::npos);
    case ContentType::Phone: return Digit(c) || (c == '+' && pos == 0) || c == ' ' || c == '-' || c == '(' || c == ')';
  }
  return false;
}

void InputField::SetTextWithoutNotify(const std::string& t) {
  std::u32string s = ToU32(t);
  // Text set from code is cut to the limit in code points but does not go through IsValidChar.
  if (characterLimit > 0 && static_cast<int>(s.size()) > characterLimit) s.resize(characterLimit);
  text_ = ToUtf8(s);
  LateUpdate();
}

void InputField::SetText(const std::string& t) {
  std::string before = text_;
  SetTextWithoutNotify(t);
  // Compared after the cut: with a limit of 3, setting "abcd" over "abc" changes nothing and
  // raises no event.
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  // Focus is requested through the event system; focused_ itself is written in OnSelect and
  // OnDeselect.
  if (IsInteractable()) EventSystem::Current().SetSelected(gameObject());
}

void InputField::DeactivateInputField() {
  if (EventSystem::Current().selected() == gameObject()) EventSystem::Current().SetSelected(nullptr);
  else OnDeselect();
}

void InputField::OnSelect() { focused_ = IsInteractable(); }

void InputField::OnDeselect() {
  // Lets onEndEdit run once per focus. The flag is cleared before the call, so a listener that
  // deactivates the field again returns here.
  if (!focused_) return;
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(const std::string& utf8) {
  if (!focused_ || !IsInteractable()) return;
  std::u32string cur = ToU32(text_);
  bool changed = false;
  // Appends at the end, checking each character against the text built so far. Rejected ones are
  // skipped singly: "1a2" typed into an empty integer field gives "12" and one change event for
  // the whole chunk.
  for (char32_t c : DecodeUtf8(utf8)) {
    if (characterLimit > 0 && static_cast<int>(cur.size()) >= characterLimit) break;
    if (!IsValidChar(c, cur, cur.size())) continue;
    cur.push_back(c);
    changed = true;
  }
  if (!changed) return;
  text_ = ToUtf8(cur);
  LateUpdate();
  onValueChanged.Invoke(text_);
}

void InputField::OnKey(int key) {
  if (!focused_) return;
  if (key == 8) {
    std::u32string cur = ToU32(text_);
    if (cur.empty()) return;
    cur.pop_back();
    text_ = ToUtf8(cur);
    LateUpdate();
    onValueChanged.Invoke(text_);
  } else if ((key == 13 && lineType == LineType::SingleLine) || key == 27) {
    DeactivateInputField();
  } else if (key == 13) {
    OnTextInput("\n");
  }
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  if (Text* t = textComponent_.get()) {
    if (contentType == ContentType::Password || contentType == ContentType::Pin) {
      // One asterisk per code point, in the display only; text_ keeps what was entered.
      t->SetText(std::string(ToU32(text_).size(), '*'));
    } else {
      t->SetText(text_);
    }
    // Entered markup is shown as plain characters instead of being interpreted.
    t->SetSupportRichText(false);
  }
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

// ---- drop-down ----------------------------------------------------------------------------------------------

void Dropdown::Awake() {
  Selectable::Awake();
  if (!caption_) caption_ = Resolve<Text>(gameObject(), captionTextPath);
  if (!captionImage_) captionImage_ = Resolve<Image>(gameObject(), captionImagePath);
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The blocker sits under the root canvas, not under this object, so it would stay on screen if
  // it were not removed here.
  Hide();
}

void Dropdown::SetValueWithoutNotify(int v) {
  // An empty list is handled apart because std::clamp must not be given an upper bound of -1 below
  // its lower bound of 0.
  value_ = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  RefreshShownValue();
}

void Dropdown::SetValue(int v) {
  int before = value_;
  SetValueWithoutNotify(v);
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& labels) {
  for (auto& l : labels) options.push_back({l, nullptr});
  // The current value may have had no option until now, so the caption can change although the
  // value does not.
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // A value outside the list shows an empty caption and switches the caption image off.
  const OptionData* o = value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[value_] : nullptr;
  if (Text* t = caption_.get()) t->SetText(o ? o->text : "");
  if (Image* i = captionImage_.get()) {
    i->SetSprite(o ? o->image : nullptr);
    i->SetEnabled(o && o->image);
  }
}

bool Dropdown::HandlesPointerEvent(PointerEvent kind) const {
  return kind == PointerEvent::Click || Selectable::HandlesPointerEvent(kind);
}

void Dropdown::OnPointerEvent(PointerEvent kind, PointerEventData& data) {
  if (kind != PointerEvent::Click) return Selectable::OnPointerEvent(kind, data);
  if (!IsInteractable()) return;
  // A click on an open drop-down closes it without changing the value.
  if (IsExpanded()) Hide();
  else Show();
}

// Builds the open list from scratch each time: a screen-wide blocker under the root canvas, then
// the list with one button per option under this object. Hide destroys both.
void Dropdown::Show() {
  if (IsExpanded() || !isActiveAndEnabled()) return;
  Canvas* own = gameObject()->GetComponentInParent<Canvas>();
  Canvas* root = own ? own->rootCanvas() : nullptr;
  // With an own order of 5 the list gets 30005 and the blocker 30004, so a click on the list
  // reaches its items and a click beside it lands on the blocker.
  int order = (own ? own->effectiveSortingOrder() : 0) + 30000;
  // Captured in place of a bare pointer so that the listeners can check whether the drop-down
  // still exists.
  Ref<Dropdown> self(this);
  if (root) {
    GameObject* b = GameObject::Create("Blocker", root->gameObject());
    b->transform().SetAnchors({0, 0}, {1, 1});
    b->transform().SetSizeDelta({0, 0});
    auto* bc = b->AddComponent<Canvas>();
    bc->SetOverrideSorting(true);
    bc->SetSortingOrder(order - 1);
    b->AddComponent<GraphicRaycaster>();
    // Invisible but needed: hit tests go through graphics, so without an image the blocker would
    // catch nothing.
    b->AddComponent<Image>()->SetColor(Color::Clear());
    b->AddComponent<Button>()->onClick.AddListener([self] {
      if (self) self->Hide();
    });
    blocker_ = b;
  }
  Vec2 size = transform().size();
  float h = itemHeight > 0 ? itemHeight : size.y;
  GameObject* list = GameObject::Create("Dropdown List", gameObject());
  list->transform().SetAnchors({0, 0}, {1, 0});
  // The pivot on the top edge and anchors on the control's bottom edge make the list hang below
  // it.
  list->transform().SetPivot({0.5f, 1});
  list->transform().SetSizeDelta({0, h * options.size()});
  list->transform().SetAnchoredPosition({0, 0});
  auto* lc = list->AddComponent<Canvas>();
  lc->SetOverrideSorting(true);
  lc->SetSortingOrder(order);
  list->AddComponent<GraphicRaycaster>();
  list->AddComponent<Image>()->SetColor(Color::White());
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + options[i].text, list);
    item->transform().SetAnchors({0, 1}, {1, 1});
    item->transform().SetPivot({0.5f, 1});
    item->transform().SetSizeDelta({0, h});
    // Items stack downwards: with h = 40 the third one sits at -80, and five of them fill a list
    // 200 high.
    item->transform().SetAnchoredPosition({0, -h * i});
    auto* bg = item->AddComponent<Image>();
    bg->SetColor(static_cast<int>(i) == value_ ? Color{0.85f, 0.9f, 1, 1} : Color::White());
    int index = static_cast<int>(i);
    item->AddComponent<Button>()->onClick.AddListener([self, index] {
      if (!self) return;
      // Closes first, so that an onValueChanged listener finds the drop-down already closed.
      self->Hide();
      self->SetValue(index);
    });
    GameObject* label = GameObject::Create("Item Label", item);
    label->transform().SetAnchors({0, 0}, {1, 1});
    label->transform().SetSizeDelta({-20, 0});
    auto* t = label->AddComponent<Text>();
    t->SetText(options[i].text);
    // Keeps the text from taking the hit, which then goes to the item's image behind it.
    t->SetRaycastTarget(false);
    t->SetAlignment(TextAnchor::MiddleLeft);
    if (Text* c = caption_.get()) t->SetFontSize(c->fontSize()), t->SetFont(c->font());
  }
  list_ = list;
}

void Dropdown::Hide() {
  if (GameObject* l = list_.get()) l->Destroy();
  if (GameObject* b = blocker_.get()) b->Destroy();
  // With both references cleared, a repeated call does nothing.
  list_.reset();
  blocker_.reset();
}

}  // namespace engine
