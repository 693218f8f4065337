/*
 * Teaches the template loader to build UI components from JSON and fills the probe hooks that tap,
 * read and measure UI objects. InstallUi does both, once. For each type name, Register hands the
 * loader a function that gets or adds the component and applies the JSON fields through Read,
 * ReadEnum and the helpers for graphics, selectables and padding. In general a missing field keeps
 * the component's present value. Probes that measure call ui::Refresh first, and taps go through
 * the current EventSystem.
 */
#include "platform/ui/UiModule.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/scene/Probes.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/OverlapContact2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Screen.h"

namespace engine {

using nlohmann::json;

namespace {

std::string Lower(std::string s) {
  // tolower is undefined for most negative values, so each char passes as unsigned char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// An enum field given by (case-insensitive) name or by index.
template <class E>
void ReadEnum(const json& f, const char* key, std::initializer_list<const char*> names, E& out) {
  // A name's position in the list must equal the enumerator's value: with simple, sliced, tiled,
  // filled, both "Tiled" and 2 give value 2. A missing key is silent; any unusable value, null
  // included, leaves out as it was and logs a warning.
  auto it = f.find(key);
  if (it == f.end()) return;
  int i = 0;
  if (it->is_number_integer()) {
    int v = it->get<int>();
    if (v >= 0 && v < static_cast<int>(names.size())) out = static_cast<E>(v);
    else log::Warning(std::string("template: ") + key + " out of range");
    return;
  }
  if (it->is_string()) {
    std::string v = Lower(it->get<std::string>());
    for (const char* n : names) {
      if (Lower(n) == v) {
        out = static_cast<E>(i);
        return;
      }
      ++i;
    }
  }
  log::Warning(std::string("template: unknown value for ") + key);
}

// Overwrites out only when the key exists and its JSON type fits, so out holds the default on
// entry. A wrong type is ignored without a warning. Numbers are converted: 14.6 read into an int
// gives 14. A T without a branch here would compile and read nothing.
template <class T>
void Read(const json& f, const char* key, T& out) {
  auto it = f.find(key);
  if (it == f.end() || it->is_null()) return;
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) out = it->get<bool>();
  } else if constexpr (std::is_arithmetic_v<T>) {
    if (it->is_number()) out = it->get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) out = it->get<std::string>();
  } else if constexpr (std::is_same_v<T, Vec2>) {
    out = JsonVec2(*it, out);
  } else if constexpr (std::is_same_v<T, Color>) {
    out = JsonColor(*it, out);
  }
}

// Runs row by row, three to a row, so middleRight is 1 * 3 + 2 = 5. Text alignment and the layout
// groups share it, and a new order would map names to other enumerators.
const std::initializer_list<const char*> kAnchors = {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
                                                     "middleRight", "lowerLeft", "lowerCenter", "lowerRight"};

// An object needs both atlas and name as strings. Any other value, null included, gives nullptr.
SpritePtr ReadSprite(const json& v) {
  if (v.is_string()) return Sprites::Load(v.get<std::string>());
  if (v.is_object() && v.contains("atlas") && v.contains("name") && v["atlas"].is_string() && v["name"].is_string())
    return Sprites::FromAtlas(v["atlas"].get<std::string>(), v["name"].get<std::string>());
  return nullptr;
}

void ReadGraphic(Graphic& g, const json& f) {
  Color c = g.color();
  Read(f, "color", c);
  g.SetColor(c);
  bool rt = g.raycastTarget();
  Read(f, "raycastTarget", rt);
  g.SetRaycastTarget(rt);
  if (auto m = f.find("material"); m != f.end() && m->is_object()) {
    // A new Material replaces the old one, so values set on the old one and not listed here do not
    // carry over.
    auto mat = std::make_shared<Material>(m->value("name", std::string("Default")));
    if (auto fl = m->find("floats"); fl != m->end() && fl->is_object())
      for (auto& [k, v] : fl->items())
        if (v.is_number()) mat->SetFloat(k, v.get<float>());
    if (auto cl = m->find("colors"); cl != m->end() && cl->is_object())
      for (auto& [k, v] : cl->items()) mat->SetColor(k, JsonColor(v, Color::White()));
    g.SetMaterial(mat);
  }
}

void ReadSelectable(Selectable& s, const json& f) {
  bool on = s.interactable();
  Read(f, "interactable", on);
  s.SetInteractable(on);
  ReadEnum(f, "transition", {"none", "colorTint", "scale"}, s.transition);
  // Stored as a path and not looked up here, so the target need not exist yet when the template is
  // applied.
  Read(f, "targetGraphic", s.targetGraphicPath);
  Read(f, "pressedScale", s.pressedScale);
  if (auto c = f.find("colors"); c != f.end() && c->is_object()) {
    Read(*c, "normal", s.colors.normal);
    Read(*c, "highlighted", s.colors.highlighted);
    Read(*c, "pressed", s.colors.pressed);
    Read(*c, "disabled", s.colors.disabled);
    Read(*c, "colorMultiplier", s.colors.colorMultiplier);
  }
}

void ReadPadding(const json& f, Padding& p) {
  auto it = f.find("padding");
  if (it == f.end()) return;
  // One number pads all four sides. An array needs exactly four entries in the order of Padding's
  // fields, and a non-number counts as 0: [4, null, 8, 2] becomes 4, 0, 8, 2. Other shapes keep
  // the present padding.
  if (it->is_number()) {
    float v = it->get<float>();
    p = {v, v, v, v};
  } else if (it->is_array() && it->size() == 4) {
    float v[4];
    for (int i = 0; i < 4; ++i) v[i] = (*it)[i].is_number() ? (*it)[i].get<float>() : 0.f;
    p = {v[0], v[1], v[2], v[3]};
  }
}

template <class T>
void Register(const char* type, std::function<void(T&, const json&)> apply) {
  // The inner lambda is called after Register has returned, so it holds apply by copy. The
  // component may already exist, which is why the apply functions start from its present values.
  Template::RegisterComponent(type, [apply](GameObject& o, const json& f) -> Component* {
    T* c = o.GetOrAddComponent<T>();
    apply(*c, f);
    return c;
  });
}

void RegisterComponents() {
  Register<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, const json& f) {
    Read(f, "offset", c.offset);
    Read(f, "size", c.size);
    Read(f, "isTrigger", c.isTrigger);
    bool on = c.enabled();
    Read(f, "enabled", on);
    c.SetEnabled(on);
  });
  Register<OverlapContact2D>("OverlapContact2D", [](OverlapContact2D& c, const json& f) { Read(f, "other", c.otherPath); });
  Register<Canvas>("Canvas", [](Canvas& c, const json& f) {
    // Starting from the getters keeps what the template omits: with only sortingOrder given, the
    // other three setters receive the canvas's own values.
    int order = c.sortingOrder();
    bool ov = c.overrideSorting();
    std::string layer = c.sortingLayerName();
    Read(f, "sortingOrder", order);
    Read(f, "overrideSorting", ov);
    Read(f, "sortingLayerName", layer);
    Canvas::RenderMode mode = c.renderMode();
    ReadEnum(f, "renderMode", {"overlay", "camera", "world"}, mode);
    c.SetSortingOrder(order), c.SetOverrideSorting(ov), c.SetSortingLayerName(layer), c.SetRenderMode(mode);
  });
  Register<CanvasScaler>("CanvasScaler", [](CanvasScaler& s, const json& f) {
    ReadEnum(f, "scaleMode", {"constantPixelSize", "scaleWithScreenSize"}, s.uiScaleMode);
    Read(f, "referenceResolution", s.referenceResolution);
    Read(f, "matchWidthOrHeight", s.matchWidthOrHeight);
    Read(f, "scaleFactor", s.scaleFactor);
  });
  Register<GraphicRaycaster>("GraphicRaycaster", [](GraphicRaycaster& r, const json& f) {
    Read(f, "ignoreReversedGraphics", r.ignoreReversedGraphics);
  });
  Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const json& f) {
    float a = g.alpha();
    Read(f, "alpha", a);
    g.SetAlpha(a);
    Read(f, "interactable", g.interactable);
    Read(f, "blocksRaycasts", g.blocksRaycasts);
    Read(f, "ignoreParentGroups", g.ignoreParentGroups);
  });
  Register<Image>("Image", [](Image& i, const json& f) {
    ReadGraphic(i, f);
    // Only a missing key keeps the old sprite. A null or malformed value sets nullptr.
    if (auto s = f.find("sprite"); s != f.end()) i.SetSprite(ReadSprite(*s));
    auto type = i.type();
    ReadEnum(f, "imageType", {"simple", "sliced", "tiled", "filled"}, type);
    i.SetType(type);
    auto method = i.fillMethod();
    ReadEnum(f, "fillMethod", {"horizontal", "vertical", "radial90", "radial180", "radial360"}, method);
    i.SetFillMethod(method);
    int origin = i.fillOrigin();
    float amount = i.fillAmount();
    bool cw = i.fillClockwise(), aspect = i.preserveAspect(), native = false, center = i.fillCenter();
    Read(f, "fillOrigin", origin), Read(f, "fillAmount", amount), Read(f, "fillClockwise", cw);
    Read(f, "preserveAspect", aspect), Read(f, "nativeSize", native), Read(f, "fillCenter", center);
    i.SetFillOrigin(origin), i.SetFillAmount(amount), i.SetFillClockwise(cw), i.SetPreserveAspect(aspect), i.SetFillCenter(center);
    // A one-time request rather than a stored property, hence the false default. It comes after
    // SetSprite so that it works with the sprite this template names.
    if (native) i.SetNativeSize();
  });
  Register<RawImage>("RawImage", [](RawImage& i, const json& f) {
    ReadGraphic(i, f);
    if (auto uv = f.find("uvRect"); uv != f.end() && uv->is_array() && uv->size() == 4) {
      float v[4];
      for (int k = 0; k < 4; ++k) v[k] = (*uv)[k].is_number() ? (*uv)[k].get<float>() : 0.f;
      i.SetUvRect({v[0], v[1], v[2], v[3]});
    }
  });
  Register<Text>("Text", [](Text& t, const json& f) {
    ReadGraphic(t, f);
    std::string s = t.text(), font = t.font();
    // SetResizeTextRange takes both limits at once, so each starts from its present value: 10 to
    // 40 with only maxSize 30 given becomes 10 to 30.
    int size = t.fontSize(), mn = t.resizeTextMinSize(), mx = t.resizeTextMaxSize();
    bool best = t.resizeTextForBestFit(), rich = t.supportRichText();
    float spacing = t.lineSpacing();
    Read(f, "text", s), Read(f, "font", font), Read(f, "fontSize", size), Read(f, "bestFit", best);
    Read(f, "minSize", mn), Read(f, "maxSize", mx), Read(f, "richText", rich), Read(f, "lineSpacing", spacing);
    t.SetText(s), t.SetFont(font), t.SetFontSize(size), t.SetResizeTextForBestFit(best), t.SetResizeTextRange(mn, mx);
    t.SetSupportRichText(rich), t.SetLineSpacing(spacing);
    auto style = t.fontStyle();
    ReadEnum(f, "fontStyle", {"normal", "bold", "italic", "boldAndItalic"}, style);
    t.SetFontStyle(style);
    auto align = t.alignment();
    ReadEnum(f, "alignment", kAnchors, align);
    t.SetAlignment(align);
    auto h = t.horizontalOverflow();
    ReadEnum(f, "horizontalOverflow", {"wrap", "overflow"}, h);
    t.SetHorizontalOverflow(h);
    auto v = t.verticalOverflow();
    ReadEnum(f, "verticalOverflow", {"truncate", "overflow"}, v);
    t.SetVerticalOverflow(v);
  });
  // Serves both types, because std::function accepts it for Outline& as long as Outline derives
  // from Shadow. The hv function is shared the same way.
  auto shadow = [](Shadow& s, const json& f) {
    Read(f, "effectColor", s.effectColor);
    Read(f, "effectDistance", s.effectDistance);
  };
  Register<Shadow>("Shadow", shadow);
  Register<Outline>("Outline", shadow);
  Register<Button>("Button", [](Button& b, const json& f) { ReadSelectable(b, f); });
  Register<Toggle>("Toggle", [](Toggle& t, const json& f) {
    ReadSelectable(t, f);
    bool on = t.isOn();
    Read(f, "isOn", on);
    t.SetIsOnWithoutNotify(on);
    Read(f, "graphic", t.graphicPath);
    Read(f, "group", t.groupPath);
  });
  Register<ToggleGroup>("ToggleGroup", [](ToggleGroup& g, const json& f) { Read(f, "allowSwitchOff", g.allowSwitchOff); });
  Register<InputField>("InputField", [](InputField& i, const json& f) {
    ReadSelectable(i, f);
    ReadEnum(f, "contentType",
             {"standard", "integerNumber", "decimalNumber", "alphanumeric", "name", "emailAddress", "password", "pin", "phone"},
             i.contentType);
    ReadEnum(f, "lineType", {"singleLine", "multiLineNewline"}, i.lineType);
    Read(f, "characterLimit", i.characterLimit);
    Read(f, "textComponent", i.textComponentPath);
    Read(f, "placeholder", i.placeholderPath);
    // Starts empty rather than from the component, so a template without this key sets an empty
    // text.
    std::string text;
    Read(f, "text", text);
    i.SetTextWithoutNotify(text);
  });
  Register<Dropdown>("Dropdown", [](Dropdown& d, const json& f) {
    ReadSelectable(d, f);
    Read(f, "captionText", d.captionTextPath);
    Read(f, "captionImage", d.captionImagePath);
    Read(f, "itemHeight", d.itemHeight);
    // Strings and objects may be mixed; entries of other types are skipped and take no index. In a
    // list that starts empty, ["A", 5, "B"] puts B at index 1.
    if (auto o = f.find("options"); o != f.end() && o->is_array())
      for (auto& v : *o) {
        if (v.is_string()) d.options.push_back({v.get<std::string>(), nullptr});
        else if (v.is_object()) d.options.push_back({v.value("text", std::string()), v.contains("image") ? ReadSprite(v["image"]) : nullptr});
      }
    // Set after the options are in place. Without a value key the dropdown goes to 0, not to its
    // earlier choice.
    int value = 0;
    Read(f, "value", value);
    d.SetValueWithoutNotify(value);
  });
  Register<ScrollRect>("ScrollRect", [](ScrollRect& s, const json& f) {
    Read(f, "content", s.contentPath), Read(f, "viewport", s.viewportPath);
    Read(f, "horizontalScrollbar", s.horizontalScrollbarPath), Read(f, "verticalScrollbar", s.verticalScrollbarPath);
    Read(f, "horizontal", s.horizontal), Read(f, "vertical", s.vertical);
    ReadEnum(f, "movementType", {"unrestricted", "elastic", "clamped"}, s.movementType);
    Read(f, "elasticity", s.elasticity), Read(f, "inertia", s.inertia), Read(f, "decelerationRate", s.decelerationRate);
    Read(f, "scrollSensitivity", s.scrollSensitivity);
  });
  Register<Scrollbar>("Scrollbar", [](Scrollbar& s, const json& f) {
    float v = s.value();
    Read(f, "value", v);
    s.SetValueWithoutNotify(v);
    Read(f, "size", s.size);
  });
  auto hv = [](HorizontalOrVerticalLayoutGroup& g, const json& f) {
    ReadPadding(f, g.padding);
    Read(f, "spacing", g.spacing);
    ReadEnum(f, "childAlignment", kAnchors, g.childAlignment);
    Read(f, "childControlWidth", g.childControlWidth), Read(f, "childControlHeight", g.childControlHeight);
    Read(f, "childForceExpandWidth", g.childForceExpandWidth), Read(f, "childForceExpandHeight", g.childForceExpandHeight);
  };
  Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", hv);
  Register<VerticalLayoutGroup>("VerticalLayoutGroup", hv);
  Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& g, const json& f) {
    ReadPadding(f, g.padding);
    Read(f, "cellSize", g.cellSize), Read(f, "spacing", g.spacing);
    ReadEnum(f, "childAlignment", kAnchors, g.childAlignment);
    ReadEnum(f, "startCorner", {"upperLeft", "upperRight", "lowerLeft", "lowerRight"}, g.startCorner);
    ReadEnum(f, "startAxis", {"horizontal", "vertical"}, g.startAxis);
    ReadEnum(f, "constraint", {"flexible", "fixedColumnCount", "fixedRowCount"}, g.constraint);
    Read(f, "constraintCount", g.constraintCount);
  });
  Register<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& c, const json& f) {
    ReadEnum(f, "horizontalFit", {"unconstrained", "minSize", "preferredSize"}, c.horizontalFit);
    ReadEnum(f, "verticalFit", {"unconstrained", "minSize", "preferredSize"}, c.verticalFit);
  });
  Register<LayoutElement>("LayoutElement", [](LayoutElement& e, const json& f) {
    Read(f, "ignoreLayout", e.ignoreLayout);
    Read(f, "minWidth", e.minWidth), Read(f, "minHeight", e.minHeight);
    Read(f, "preferredWidth", e.preferredWidth), Read(f, "preferredHeight", e.preferredHeight);
    Read(f, "flexibleWidth", e.flexibleWidth), Read(f, "flexibleHeight", e.flexibleHeight);
  });
  // Has no fields to read, but the name must be registered for a template to add the component.
  // EventTrigger is the same.
  Register<RectMask2D>("RectMask2D", [](RectMask2D&, const json&) {});
  Register<Mask>("Mask", [](Mask& m, const json& f) { Read(f, "showMaskGraphic", m.showMaskGraphic); });
  Register<EventTrigger>("EventTrigger", [](EventTrigger&, const json&) {});
}

bool TapObject(GameObject& o, std::string& error) {
  if (!o.IsAlive() || !o.activeInHierarchy()) {
    error = o.Path() + " is not active";
    return false;
  }
  World& world = o.world();
  // Layout must be current before the centre is measured, or the tap could go to where the object
  // used to be.
  ui::Refresh(world);
  Vec2 centre = ScreenRectOf(o).Center();
  // Hits and path are taken before the tap, because its handlers may change the screen and a later
  // raycast would describe the new one.
  auto hits = ui::RaycastAll(world, centre);
  std::string path = o.Path();
  // Sent even when nothing was hit or another object is in front; the checks below only decide
  // what is reported.
  EventSystem::Current().Tap(centre);
  if (hits.empty()) {
    error = "nothing takes taps at the centre of " + path;
    return false;
  }
  GameObject* top = hits.front().gameObject;
  // A child or an ancestor in front also counts as success: a button may be hit through its label,
  // and a label through the button around it. A sibling in front is an error.
  if (top != &o && !top->IsChildOf(&o) && !o.IsChildOf(top)) {
    error = "the tap on " + path + " landed on " + top->Path();
    return false;
  }
  return true;
}

void InstallProbes() {
  Probes& p = ProbeHooks();
  p.tapObject = TapObject;
  // Reports success whatever the tap lands on, and leaves the error string untouched.
  p.tapAt = [](Vec2 reference, std::string&) {
    World& world = World::Current();
    EventSystem::Current().Tap(ui::ScreenFromReference(world, reference));
    return true;
  };
  // An object with both components reports its Text. nullopt means neither is there, as opposed to
  // an empty text.
  p.readText = [](const GameObject& o) -> std::optional<std::string> {
    if (auto* t = o.GetComponent<Text>()) return t->text();
    if (auto* i = o.GetComponent<InputField>()) return i->text();
    return std::nullopt;
  };
  // Refresh and the scale are done once here, and the returned reader reuses them for many
  // objects. Take a new reader after the layout or the resolution changes.
  p.rectReader = [](World& world) -> Probes::RectReader {
    ui::Refresh(world);
    const float s = ui::ReferenceScale(world);
    return [s](const GameObject& o) -> std::optional<Rect> {
      if (!o.IsAlive()) return std::nullopt;
      Rect r = ScreenRectOf(o);
      // Divides by the scale and flips y to count from the top. With screen height 1600 and s = 2,
      // a rect at y 200 with height 100 gets y = (1600 - 300) / 2 = 650 and height 50.
      return Rect{r.x / s, (Screen::height() - (r.y + r.height)) / s, r.width / s, r.height / s};
    };
  };
  p.screenRect = [](const GameObject& o) -> std::optional<Rect> {
    if (!o.IsAlive()) return std::nullopt;
    // Builds a new reader, and so refreshes the layout, on each call; use rectReader directly to
    // measure many objects.
    return ProbeHooks().rectReader(o.world())(o);
  };
}

}  // namespace

void InstallUi() {
  static bool done = false;
  if (done) return;
  // Set before the work, so a nested call during registration returns at once.
  done = true;
  RegisterComponents();
  InstallProbes();
}

}  // namespace engine
