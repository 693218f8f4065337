#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// Finds an object from `from` by a relative path: "A/B" below it, ".." for the parent, "" or "." for itself.
GameObject* FindRelative(GameObject* from, const std::string& path);

// Base of the controls: interactable state (also locked by canvas groups) and a press transition.
class Selectable : public Component, public IPointerHandler {
 public:
  enum class Transition { None, ColorTint, Scale };
  struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
  };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool IsInteractable() const;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  float pressedScale = 0.9f;  // for the Scale transition
  Graphic* targetGraphic() const { return target_.get(); }
  void SetTargetGraphic(Graphic* g) { target_ = g; }
  std::string targetGraphicPath;  // from templates, resolved at Awake
  bool isPressed() const { return pressed_; }

  bool HandlesPointerEvent(PointerEvent kind) const override;
  void OnPointerEvent(PointerEvent kind, PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  // Once a frame in which the scene's structure changed (a group above added, removed, switched or moved); a
  // change of looks alone (a colour, a scale) cannot change whether it is usable.
  void LateUpdate() override;
  void ApplyTransition();

 private:
  bool interactable_ = true;
  Ref<Graphic> target_;
  bool pressed_ = false, hovered_ = false;
  bool scaled_ = false;
  Vec3 baseScale_;
  std::uint64_t seenStructure_ = 0;
};

class Button : public Selectable {
 public:
  UiEvent<> onClick;
  // Runs the click as a tap would (only when interactable).
  void Press();
  bool HandlesPointerEvent(PointerEvent kind) const override;
  void OnPointerEvent(PointerEvent kind, PointerEventData& data) override;
};

class ToggleGroup;

class Toggle : public Selectable {
 public:
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  UiEvent<bool> onValueChanged;
  Graphic* graphic() const { return graphic_.get(); }  // the check mark, shown when on
  void SetGraphic(Graphic* g) { graphic_ = g; }
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* g);
  std::string graphicPath, groupPath;  // from templates, resolved at Awake

  bool HandlesPointerEvent(PointerEvent kind) const override;
  void OnPointerEvent(PointerEvent kind, PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void Set(bool on, bool notify);
  bool isOn_ = false;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  void NotifyToggleOn(Toggle* t);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff();

 private:
  std::vector<Ref<Toggle>> toggles_;
};

class InputField : public Selectable, public ISelectHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin, Phone };
  enum class LineType { SingleLine, MultiLineNewline };

  const std::string& text() const { return text_; }
  void SetText(const std::string& t);
  void SetTextWithoutNotify(const std::string& t);
  ContentType contentType = ContentType::Standard;
  LineType lineType = LineType::SingleLine;
  int characterLimit = 0;  // 0: none (counted in characters)
  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* t) { textComponent_ = t; }
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* g) { placeholder_ = g; }
  std::string textComponentPath, placeholderPath;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Whether a character may join the text at `position` (in characters) for the content type.
  bool IsValidChar(char32_t c, const std::u32string& current, size_t position) const;

  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(const std::string& utf8) override;
  void OnKey(int key) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  std::string text_;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
};

class Dropdown : public Selectable {
 public:
  struct OptionData {
    std::string text;
    SpritePtr image;
  };
  std::vector<OptionData> options;
  int value() const { return value_; }
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& labels);
  void RefreshShownValue();
  Text* captionText() const { return caption_.get(); }
  void SetCaptionText(Text* t) { caption_ = t; }
  Image* captionImage() const { return captionImage_.get(); }
  void SetCaptionImage(Image* i) { captionImage_ = i; }
  std::string captionTextPath, captionImagePath;
  UiEvent<int> onValueChanged;
  float itemHeight = 0;  // 0: the drop-down's own height
  // The list opens as a child "Dropdown List" with one "Item N: label" button per option, above a
  // full-screen "Blocker" that closes it.
  void Show();
  void Hide();
  bool IsExpanded() const { return bool(list_); }

  bool HandlesPointerEvent(PointerEvent kind) const override;
  void OnPointerEvent(PointerEvent kind, PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  int value_ = 0;
  Ref<Text> caption_;
  Ref<Image> captionImage_;
  Ref<GameObject> list_, blocker_;
};

}  // namespace engine
