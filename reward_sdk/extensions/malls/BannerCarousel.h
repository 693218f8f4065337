#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Drelmo::Sorvik::QXSDKExtends {

// The home banner's two-slide carousel as plain state on a clock: which picture each slide holds, where the
// slides are and which picture is on screen; the component applies the effects to its slides.
class BannerCarousel {
 public:
  static constexpr float kWidth = 640;
  static constexpr float kChangeSeconds = 0.5f;

  struct Effect {
    enum class Kind { Load, Show } kind;
    int slide = -1;    // Load: the slide to load
    int picture = -1;  // Load: the picture index; Show: the picture on screen
  };
  struct Slide {
    float x = 0;
  };

  // New pictures (n) and seconds per picture; the effects to apply (loads, then the show report).
  std::vector<Effect> Update(int pictures, int seconds);
  // Time passes; the effects of the slide changes that finished.
  std::vector<Effect> Advance(float dt);
  // Stops the rotation; a change under way ends at rest (the picture on screen at 0, the other at 640).
  void Disable();

  int showCount() const { return showCount_; }
  int pictures() const { return n_; }
  bool rotating() const { return rotating_; }
  bool changing() const { return changing_; }
  const std::array<Slide, 2>& slides() const { return slides_; }
  // The picture on screen (-1 without pictures).
  int onScreen() const { return n_ > 0 ? showCount_ % n_ : -1; }
  // The report's "showIndex": the picture on screen, counted from 1.
  std::string showIndex() const { return std::to_string(onScreen() + 1); }

  // The "a_id" of a Quillet link: the value of the query piece whose key is "a".
  static std::optional<std::string> QuilletAId(const std::string& url);

 private:
  void AtRest();

  int n_ = 0;
  int seconds_ = 0;
  int showCount_ = 0;
  bool rotating_ = false;
  bool changing_ = false;
  double clock_ = 0;   // time since the last rotation tick
  double change_ = 0;  // time into the slide change
  std::array<Slide, 2> slides_{Slide{0}, Slide{kWidth}};
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
