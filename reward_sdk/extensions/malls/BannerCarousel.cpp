/*
 * Turns elapsed time into slide positions and a list of load and show effects, without touching
 * scene objects. Update takes the pictures and decides whether to rotate, Advance moves the
 * slides, and Disable brings them to rest. During rotation the parity of showCount_ picks the
 * slide on screen, and its remainder by the picture count picks the picture.
 */
#include "reward_sdk/extensions/malls/BannerCarousel.h"

#include <algorithm>

namespace Drelmo::Sorvik::QXSDKExtends {

namespace {
constexpr double kEpsilon = 1e-6;  // frame times add up with rounding
}

std::vector<BannerCarousel::Effect> BannerCarousel::Update(int pictures, int seconds) {
  std::vector<Effect> out;
  n_ = std::max(0, pictures);
  seconds_ = seconds;
  if (n_ <= 1) {
    rotating_ = changing_ = false;
    if (n_ == 1) {
      out.push_back({Effect::Kind::Load, 0, 0});
      slides_ = {Slide{0}, Slide{kWidth}};
    }
  } else {
    if (showCount_ == 0) {
      out.push_back({Effect::Kind::Load, 0, 0});
      out.push_back({Effect::Kind::Load, 1, 1});
    }
    rotating_ = seconds_ > 0;
    clock_ = 0;
  }
  if (n_ == 0) return out;
  out.push_back({Effect::Kind::Show, -1, onScreen()});
  return out;
}

std::vector<BannerCarousel::Effect> BannerCarousel::Advance(float dt) {
  std::vector<Effect> out;
  if (!rotating_) return out;
  const int k = showCount_ % 2;
  if (changing_) {
    change_ += dt;
    // The epsilon lets a change end on the frame where the summed times fall just short of 0.5.
    float t = static_cast<float>(std::min(1.0, (change_ + kEpsilon) / kChangeSeconds));
    // Halfway through, the leaving slide is at -320 and the arriving one at 320, so they stay one
    // width apart.
    slides_[k].x = -kWidth * t;
    slides_[1 - k].x = kWidth * (1 - t);
    if (t >= 1) {
      changing_ = false;
      slides_[k].x = kWidth;
      ++showCount_;
      // The slide that just left gets the picture after the new one: with 3 pictures and
      // showCount_ going from 0 to 1, slide 1 shows picture 1 and slide 0 loads picture 2.
      out.push_back({Effect::Kind::Load, k, (showCount_ + 1) % n_});
      out.push_back({Effect::Kind::Show, -1, onScreen()});
    }
  }
  clock_ += dt;
  if (clock_ + kEpsilon >= seconds_) {
    // Subtracting keeps the overshoot: with 3 seconds per picture, a clock at 3.02 goes on from
    // 0.02, so late frames do not add up.
    clock_ -= seconds_;
    if (!changing_) {
      changing_ = true;
      change_ = 0;
    }
  }
  return out;
}

void BannerCarousel::Disable() {
  rotating_ = false;
  // showCount_ has not moved yet, so a change cut short returns to the picture it was leaving.
  if (changing_) AtRest();
  changing_ = false;
}

void BannerCarousel::AtRest() {
  const int k = showCount_ % 2;
  slides_[k].x = 0;
  slides_[1 - k].x = kWidth;
}

// Text without a '?' is searched whole. "b=1&a=42" gives "42", "a=" gives an empty value, and a
// bare "a" is passed over.
std::optional<std::string> BannerCarousel::QuilletAId(const std::string& url) {
  auto q = url.find('?');
  std::string query = q == std::string::npos ? url : url.substr(q + 1);
  size_t start = 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    std::string piece = query.substr(start, end == std::string::npos ? std::string::npos : end - start);
    auto eq = piece.find('=');
    if (eq != std::string::npos && piece.substr(0, eq) == "a") return piece.substr(eq + 1);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
