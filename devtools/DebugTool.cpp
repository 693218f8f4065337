/*
 * Shows a debug overlay with frame rate, memory figures, switches and the captured log. A log hook
 * set in Awake feeds Capture, which stores lines and marks the list dirty; Update takes the
 * measurements and then calls Draw. Draw builds the widgets on its first call and afterwards
 * copies the current state into them, so handlers only change flags and the next Draw shows the
 * result. Buttons and toggles added by other code are kept in static lists, apart from the widgets
 * that show them. The flags are read from the key-value store in Awake and written back on quit.
 */
#include "devtools/DebugTool.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "devtools/QXLog.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"

using nlohmann::json;

namespace {

constexpr engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kYellow{1, 0.92f, 0.016f, 1}, kWhite{1, 1, 1, 1},
    kBlack{0, 0, 0, 1};

// The text is cut at 63 characters, the room left in the buffer beside the terminator.
std::string Format(const char* pattern, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, value);
  return buf;
}

json TextNode(const std::string& name, int fontSize, const std::string& text = "") {
  return {{"name", name},
          {"rect", json::object()},
          {"components", json::array({{{"type", "Text"}, {"text", text}, {"fontSize", fontSize}, {"color", "#ffffff"},
                                       {"alignment", "middleLeft"}, {"horizontalOverflow", "wrap"},
                                       {"verticalOverflow", "overflow"}, {"raycastTarget", false}}})}};
}

// A pressable row: a dark plate with a centred label; "Toggle" makes it a toggle.
json PlateNode(const std::string& name, const std::string& kind, int fontSize, const std::string& label) {
  json labelNode = TextNode("Label", fontSize, label);
  labelNode["rect"] = {{"stretch", true}};
  // Index 0 is the Text entry, the sole component TextNode writes; putting another before it would
  // send the alignment to the wrong one.
  labelNode["components"][0]["alignment"] = "middleCenter";
  return {{"name", name},
          {"rect", json::object()},
          {"components", json::array({{{"type", "Image"}, {"sprite", "ui/common/panel"}, {"imageType", "sliced"},
                                       {"color", "#343a40"}},
                                      {{"type", kind}},
                                      {{"type", "LayoutElement"}, {"preferredHeight", fontSize * 2}}})},
          {"children", json::array({labelNode})}};
}

// Children share the width but keep their own height, so rows stack without being stretched to
// fill the panel.
json Group(const std::string& name, const char* kind, float spacing, json children = json::array()) {
  return {{"name", name},
          {"rect", json::object()},
          {"components", json::array({{{"type", kind}, {"spacing", spacing}, {"childControlWidth", true},
                                       {"childControlHeight", true}, {"childForceExpandWidth", true},
                                       {"childForceExpandHeight", false}}})},
          {"children", std::move(children)}};
}

engine::GameObject* Build(const json& tree, engine::GameObject* parent) {
  return engine::Template::Instantiate(tree, parent, false);
}

// Passes a null plate or a missing label on as null, so callers can test the result once.
engine::Text* LabelOf(engine::GameObject* plate) {
  engine::GameObject* label = plate ? plate->FindChild("Label") : nullptr;
  return label ? label->GetComponent<engine::Text>() : nullptr;
}

// Pairs a caption with the flag it switches; a new entry in either table below is enough to get a
// working toggle.
struct SettingRow {
  const char* title;
  DebugTool::OperationType flag;
};
constexpr SettingRow kLeft[] = {{"显示Log", DebugTool::showLog},
                                {"显示Error", DebugTool::showError},
                                {"显示Exception", DebugTool::showException},
                                {"显示FPS", DebugTool::showFPS}};
constexpr SettingRow kRight[] = {{"显示堆栈", DebugTool::showStack}, {"显示内存", DebugTool::showMemory}};

}  // namespace

// Static, so entries can be added before a tool exists and outlive it. The map keeps the buttons
// sorted by title, not by the order they were added.
std::map<std::string, std::function<void()>> DebugTool::extendButtons;
std::vector<std::shared_ptr<DebugTool::ToogleInfo>> DebugTool::extendToogles;

// Scene handles made by Draw. The two counts record how many extension entries the current rows
// were built from, which tells Draw when to rebuild them.
struct DebugTool::Widgets {
  engine::Ref<engine::GameObject> root, fps, mono, memory, settings, buttons, toggles, lines;
  engine::Ref<engine::Text> fpsText, monoText, realText, tempText, totalText, openBoxLabel;
  std::vector<std::pair<engine::Ref<engine::Toggle>, OperationType>> settingToggles;
  size_t buttonCount = 0, toggleCount = 0;
  std::vector<engine::Ref<engine::Toggle>> extensionToggles;
  std::vector<engine::Ref<engine::Text>> lineTexts;
};

// The first button with a title wins; a second one is logged as an error and dropped.
void DebugTool::AddButton(const std::string& title, std::function<void()> action) {
  if (extendButtons.count(title)) {
    engine::log::Error("已经存在相同名称的按钮:" + title);
    return;
  }
  extendButtons[title] = std::move(action);
}

// Unlike buttons, toggles may share a title and keep the order in which they were added.
void DebugTool::AddToogle(const std::string& title, std::function<void(bool)> action) {
  auto info = std::make_shared<ToogleInfo>();
  info->title = title;
  info->action = std::move(action);
  extendToogles.push_back(std::move(info));
}

void DebugTool::ClearExtensions() {
  extendButtons.clear();
  extendToogles.clear();
}

// Worked out once and then kept. At 320 dpi the factor is 2, which makes button text 32, label
// text 28 and a button row 64 high.
float DebugTool::ScaleFactor() {
  static const float factor = engine::Device::dpi() / 160.0f;
  return factor;
}

// Filters on display, not on capture: switching a type on also brings back its earlier lines that
// are still stored.
bool DebugTool::Listed(LogType type) const {
  switch (type) {
    case LogType::Error: return GetOperation(showError);
    case LogType::Assert: return GetOperation(showAssert);
    case LogType::Warning: return GetOperation(showWarning);
    case LogType::Log: return GetOperation(showLog);
    case LogType::Exception: return GetOperation(showException);
  }
  return false;
}

std::string DebugTool::LineText(const LogInfo& info) const {
  return GetOperation(showStack) ? info.log + "\n" + info.stack : info.log;
}

void DebugTool::ClearLog() {
  logList.clear();
  linesDirty_ = true;
}

// Makes room before adding, so a full list loses its oldest line and stays at kMaxLogs.
void DebugTool::Capture(const std::string& message, const std::string& stack, LogType type) {
  if (logList.size() >= kMaxLogs) logList.pop_front();
  logList.push_back({message, stack, type});
  linesDirty_ = true;
}

void DebugTool::Awake() {
  std::string saved = engine::KeyValueStore::GetString("DEBUG", "0");
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(saved.data(), saved.data() + saved.size(), value);
  // The whole text must be a decimal number that fits 64 bits. "12" gives 12, while "12x", an
  // empty text or an overflow gives 0.
  status = ec == std::errc() && end == saved.data() + saved.size() ? value : 0;
  // Must be set before the hook is added, because the hook compares against it.
  mainThread_ = std::this_thread::get_id();
  engine::Ref<DebugTool> self(this);
  hook_ = engine::log::AddHook([self](engine::log::Level level, const std::string& message, const std::string& stack) {
    DebugTool* tool = self.get();
    // Lines logged on other threads are dropped, since logList is changed and read here without a
    // lock.
    if (tool && std::this_thread::get_id() == tool->mainThread_) tool->Capture(message, stack, Drelmo::Sorvik::QXSDK::QXLog::TypeOf(level));
  });
}

void DebugTool::Start() {
  padding = 20;
  timePassed = 0;
  memorytimePassed = 0;
  // Turns exceptions on at every start, whatever the saved flags say.
  AddOperation(showException);
  // Measured before the first Draw so that it has real figures to show.
  MeasureMemory();
  Draw();
}

void DebugTool::Update() {
  // Frames are counted only while the read-out is on.
  if (GetOperation(showFPS)) {
    ++m_FrameCount;
    timePassed += engine::Time::unscaledDeltaTime();
    if (timePassed > fpsMeasuringDelta) {
      // An average over the whole interval rather than one frame: 31 frames in 0.62 s give 50.
      m_FPS = static_cast<float>(m_FrameCount / timePassed);
      m_FrameCount = 0;
      timePassed = 0;
    }
  }
  memorytimePassed += engine::Time::unscaledDeltaTime();
  if (memorytimePassed > memoryMeasuringDelta) {
    memorytimePassed = 0;
    MeasureMemory();
  }
  Draw();
}

void DebugTool::OnDestroy() {
  // Zero means no hook is held, so the removal happens at most once.
  if (hook_) engine::log::RemoveHook(hook_);
  hook_ = 0;
}

// Stores the decimal form that Awake parses; switches changed in a session are saved here and
// nowhere else in this code.
void DebugTool::OnApplicationQuit() { engine::KeyValueStore::SetString("DEBUG", std::to_string(status)); }

// Divides by 1048576, so a raw figure of 52428800 becomes 50.
void DebugTool::MeasureMemory() {
  constexpr double MB = 1048576.0;
  engine::MemoryFigures m = engine::Device::Memory();
  // The process has no managed runtime: its heap in use stands for the managed memory.
  monoMB = m.inUse / MB;
  allocatedMB = m.inUse / MB;
  freeMB = m.free / MB;
  reservedMB = m.reserved / MB;
}

void DebugTool::Draw() {
  const float sf = ScaleFactor();
  const int buttonSize = static_cast<int>(sf * 16), labelSize = static_cast<int>(sf * 14);
  // ui_ is set before the template is loaded, so a failed load is not tried again on each frame;
  // later calls stop at the root check.
  if (!ui_) {
    ui_ = std::make_shared<Widgets>();
    engine::GameObject* root = engine::Template::Instantiate("devtools/DebugTool", gameObject());
    if (!root) return;
    ui_->root = root;
    engine::GameObject* panel = root->Find("Panel");
    if (!panel) return;
    if (auto* layout = panel->GetComponent<engine::VerticalLayoutGroup>()) layout->padding = {padding, padding, padding, padding};
    // The list takes no pointer but on its grip, a scroll bar wide at its right edge: taps on the lines reach the
    // game below.
    engine::GameObject* grip = root->Find("Panel/Logs/Grip");
    engine::GameObject* viewport = root->Find("Panel/Logs/Viewport");
    if (grip && viewport) {
      // The grip is never narrower than 8. At 160 dpi it is 16 wide and the viewport ends 26 short
      // of the right edge, leaving a gap of 10 between them.
      const float width = std::max(8, static_cast<int>(sf * 16));
      grip->transform().SetSizeWithCurrentAnchors(0, width);
      viewport->transform().SetOffsetMax({-(width + 10), viewport->transform().offsetMax().y});
    }
    // Blocks appear in the panel in the order they are built, so moving these calls moves the
    // blocks on screen.
    engine::GameObject* stats = Build(Group("Stats", "HorizontalLayoutGroup", 12), panel);
    ui_->fps = Build(TextNode("FPS", labelSize), stats);
    ui_->mono = Build(TextNode("Mono", labelSize), stats);
    ui_->memory = Build(Group("Memory", "VerticalLayoutGroup", 4,
                              {TextNode("Real", labelSize), TextNode("Temp", labelSize), TextNode("Total", labelSize)}),
                        panel);
    ui_->fpsText = ui_->fps->GetComponent<engine::Text>();
    ui_->monoText = ui_->mono->GetComponent<engine::Text>();
    // These names must match the nodes given to the group above; the lookups are not checked.
    ui_->realText = ui_->memory->FindChild("Real")->GetComponent<engine::Text>();
    ui_->tempText = ui_->memory->FindChild("Temp")->GetComponent<engine::Text>();
    ui_->totalText = ui_->memory->FindChild("Total")->GetComponent<engine::Text>();
    for (engine::Text* t : {ui_->fpsText.get(), ui_->monoText.get(), ui_->realText.get(), ui_->tempText.get(),
                            ui_->totalText.get()})
      t->SetColor(kRed);
    // Handlers hold this reference instead of a raw pointer, so a press after the tool is
    // destroyed does nothing.
    engine::Ref<DebugTool> self(this);
    engine::GameObject* open = Build(PlateNode("OpenBox", "Button", buttonSize, "Debug设置"), panel);
    ui_->openBoxLabel = LabelOf(open);
    open->GetComponent<engine::Button>()->onClick.AddListener([self] {
      if (DebugTool* t = self.get()) t->SetOperation(openBox, !t->GetOperation(openBox));
    });
    ui_->settings = Build(Group("Settings", "VerticalLayoutGroup", 8), panel);
    engine::GameObject* columns = Build(Group("Columns", "HorizontalLayoutGroup", 12), ui_->settings.get());
    engine::GameObject* left = Build(Group("Left", "VerticalLayoutGroup", 8), columns);
    engine::GameObject* right = Build(Group("Right", "VerticalLayoutGroup", 8), columns);
    auto addSetting = [&](const SettingRow& row, engine::GameObject* column) {
      engine::GameObject* plate = Build(PlateNode(row.title, "Toggle", buttonSize, row.title), column);
      auto* toggle = plate->GetComponent<engine::Toggle>();
      OperationType flag = row.flag;
      toggle->onValueChanged.AddListener([self, flag](bool on) {
        // Both assignments belong to the if. The list is marked dirty because a flag can change
        // which lines are listed or whether they carry their stack.
        if (DebugTool* t = self.get()) t->SetOperation(flag, on), t->linesDirty_ = true;
      });
      ui_->settingToggles.emplace_back(toggle, flag);
    };
    for (const SettingRow& row : kLeft) addSetting(row, left);
    for (const SettingRow& row : kRight) addSetting(row, right);
    engine::GameObject* clear = Build(PlateNode("Clear", "Button", buttonSize, "清除log"), right);
    clear->GetComponent<engine::Button>()->onClick.AddListener([self] {
      if (DebugTool* t = self.get()) t->ClearLog();
    });
    ui_->buttons = Build(Group("Buttons", "VerticalLayoutGroup", 8), ui_->settings.get());
    ui_->toggles = Build(Group("Toggles", "VerticalLayoutGroup", 8), ui_->settings.get());
    // The log list came with the template, ahead of the blocks built here; moving it last puts it
    // below them.
    if (engine::GameObject* logs = panel->FindChild("Logs")) logs->SetAsLastSibling();
    ui_->lines = root->Find("Panel/Logs/Viewport/Content");
  }
  Widgets& w = *ui_;
  if (!w.root) return;
  // 1-3: the read-outs.
  w.fps->SetActive(GetOperation(showFPS));
  w.mono->SetActive(GetOperation(showMono));
  // Hides the row that holds both read-outs once neither is on, so it takes no space.
  w.fps->parent()->SetActive(GetOperation(showFPS) || GetOperation(showMono));
  // Pads to four characters with zeros, so 9.5 reads "09.5" and 60 reads "60.0".
  if (GetOperation(showFPS)) w.fpsText->SetText(Format("FPS:%04.1f", m_FPS));
  if (GetOperation(showMono)) w.monoText->SetText(Format("MONO内存:%.2fM", monoMB));
  w.memory->SetActive(GetOperation(showMemory));
  if (GetOperation(showMemory)) {
    w.realText->SetText(Format("实际内存:%.2fM", allocatedMB));
    w.tempText->SetText(Format("临时内存:%.2fM", freeMB));
    w.totalText->SetText(Format("总内存:%.2fM", reservedMB));
  }
  // 4: the settings block.
  if (w.openBoxLabel) w.openBoxLabel->SetText(GetOperation(openBox) ? "关闭Debug设置" : "Debug设置");
  w.settings->SetActive(GetOperation(openBox));
  for (auto& [toggle, flag] : w.settingToggles) {
    if (!toggle) continue;
    // Setting it without notice keeps this refresh from running the handler, which would mark the
    // log list dirty on every frame.
    toggle->SetIsOnWithoutNotify(GetOperation(flag));
    if (engine::Text* label = LabelOf(toggle->gameObject())) label->SetColor(GetOperation(flag) ? kGreen : kWhite);
  }
  engine::Ref<DebugTool> self(this);
  if (w.buttonCount != extendButtons.size() && w.buttons) {
    // Counting down keeps the remaining indices right even if a child leaves the list as it is
    // destroyed.
    for (size_t i = w.buttons->childCount(); i-- > 0;) w.buttons->child(i)->Destroy();
    for (auto& [title, action] : extendButtons) {
      // These rows use a fixed text size of 25, giving a height of 50 at any dpi.
      engine::GameObject* plate = Build(PlateNode(title, "Button", 25, title), w.buttons.get());
      LabelOf(plate)->SetColor(kRed);
      std::string key = title;
      // Keeps the title, not the action, and looks it up on each press: a row whose entry has been
      // cleared, or whose action is empty, does nothing.
      plate->GetComponent<engine::Button>()->onClick.AddListener([key] {
        auto it = extendButtons.find(key);
        if (it != extendButtons.end() && it->second) it->second();
      });
    }
    w.buttonCount = extendButtons.size();
  }
  if (w.toggleCount != extendToogles.size() && w.toggles) {
    for (size_t i = w.toggles->childCount(); i-- > 0;) w.toggles->child(i)->Destroy();
    w.extensionToggles.clear();
    for (const auto& info : extendToogles) {
      engine::GameObject* plate = Build(PlateNode(info->title, "Toggle", buttonSize, info->title), w.toggles.get());
      auto* toggle = plate->GetComponent<engine::Toggle>();
      // A weak hold, so a row does not keep a cleared toggle's record alive or call its action.
      std::weak_ptr<ToogleInfo> weak = info;
      toggle->onValueChanged.AddListener([weak](bool on) {
        if (auto i = weak.lock()) i->SetFlag(on);
      });
      w.extensionToggles.emplace_back(toggle);
    }
    w.toggleCount = extendToogles.size();
  }
  // Rows and records match by position. Reading Flag() on each call also shows changes made by
  // code rather than by a press.
  for (size_t i = 0; i < w.extensionToggles.size() && i < extendToogles.size(); ++i) {
    engine::Toggle* toggle = w.extensionToggles[i].get();
    if (!toggle) continue;
    toggle->SetIsOnWithoutNotify(extendToogles[i]->Flag());
    if (engine::Text* label = LabelOf(toggle->gameObject())) label->SetColor(extendToogles[i]->Flag() ? kGreen : kWhite);
  }
  // 5: the listed lines.
  if (!linesDirty_ || !w.lines) return;
  // Past this point the list is refilled from the start, so it runs only after a new line, a clear
  // or a changed setting.
  linesDirty_ = false;
  size_t shown = 0;
  for (const LogInfo& info : logList) {
    if (!Listed(info.type)) continue;
    std::string text = LineText(info);
    if (text.empty()) continue;
    // Rows are reused. With three rows and five lines to show, three are refilled and two are
    // built; a row whose text object is gone is rebuilt in its old slot.
    if (shown == w.lineTexts.size() || !w.lineTexts[shown]) {
      engine::GameObject* line = Build(TextNode("Line", labelSize), w.lines.get());
      if (shown == w.lineTexts.size()) w.lineTexts.emplace_back();
      w.lineTexts[shown] = line->GetComponent<engine::Text>();
    }
    engine::Text* t = w.lineTexts[shown].get();
    t->gameObject()->SetActive(true);
    t->SetText(text);
    // Errors, asserts and exceptions all fall through to red.
    t->SetColor(info.type == LogType::Warning ? kYellow : info.type == LogType::Log ? kBlack : kRed);
    ++shown;
  }
  // Rows left over from a longer list are hidden, not destroyed, ready for later lines: going from
  // five lines to two hides the last three.
  for (size_t i = shown; i < w.lineTexts.size(); ++i)
    if (engine::Text* t = w.lineTexts[i].get()) t->gameObject()->SetActive(false);
}
