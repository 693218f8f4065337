#pragma once
#include "frame/component/IComponent.h"
#include "frame/component/Singleton.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The start-up component: fixes the app settings, applies the language, attaches the app's singleton
// components, starts the login and runs the loading bar (at least barTime seconds, then "99%" until the login
// answers). A failed login shows the retry tip; its close button logs in again. The steps the frame does not
// own come from StartupSteps.
// Its scene fields come from the object's reference table: "ImageCanvas", "bar", "barText", "tips".
class Init : public IComponent, public PublishedInstance<Init> {
 public:
  void SDKInit();
  void InitOver();

  bool isStar = false;
  float starTime = 0;
  float barTime = 1;
  bool isEnter = false;

  engine::GameObject* ImageCanvas() const { return imageCanvas_.get(); }
  engine::Image* bar() const { return bar_.get(); }
  engine::Text* barText() const { return barText_.get(); }
  engine::GameObject* tips() const { return tips_.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OnLoginSuccess();
  void OnLoginFail();

  engine::Ref<engine::GameObject> imageCanvas_;
  engine::Ref<engine::Image> bar_;
  engine::Ref<engine::Text> barText_;
  engine::Ref<engine::GameObject> tips_;
  bool retrying_ = false;  // a retry was tapped and its login has not answered yet
};
