/*
 * Steps through a list of sprites on the frame clock. SetGifFromUrl hands a finished load to Play,
 * Update uses up the elapsed time delay by delay, and Show puts the current sprite on the Image.
 */
#include "frame/resources/GifImage.h"

#include <algorithm>

#include "frame/resources/WebUtils.h"
#include "platform/log/Log.h"
#include "platform/scene/Clock.h"

void GifImage::SetGifFromUrl(const std::string& url, std::function<void(bool)> decoded) {
  Stop();
  url_ = url;
  unsigned serial = ++serial_;
  engine::Ref<GifImage> self(this);
  WebUtils::Load<AnimationAsset>(url, [self, serial, url, decoded](std::shared_ptr<AnimationAsset> asset) {
    GifImage* gif = self.get();
    // A reply that was overtaken by another load or by Stop ends here, and its decoded callback is
    // not run.
    if (!gif || gif->serial_ != serial) return;
    if (!asset) {
      engine::log::Warning("GifImage: cannot show the animation " + url);
      if (decoded) decoded(false);
      return;
    }
    gif->Play(asset->frames, asset->delaysMs);
    // Must follow Play, which resets asset_.
    gif->asset_ = asset;  // held while shown: another image of the same URL is given these frames
    if (decoded) decoded(true);
  });
}

void GifImage::Play(std::vector<engine::SpritePtr> frames, std::vector<int> delaysMs) {
  asset_.reset();
  frames_ = std::move(frames);
  delaysMs_ = std::move(delaysMs);
  // Evens out the lists: missing delays become 0, surplus ones are dropped, so DelayOf can index
  // by frame.
  delaysMs_.resize(frames_.size(), 0);
  index_ = 0;
  elapsed_ = 0;
  Show();
}

void GifImage::Stop() {
  ++serial_;
  asset_.reset();
  frames_.clear();
  delaysMs_.clear();
  index_ = 0;
  elapsed_ = 0;
}

float GifImage::DelayOf(int i) const {
  int ms = delaysMs_[static_cast<size_t>(i)];
  if (ms <= 0) ms = kDefaultDelayMs;
  return static_cast<float>(std::max(ms, kMinDelayMs)) / 1000.f;
}

void GifImage::Update() {
  if (frames_.size() < 2) return;
  elapsed_ += engine::Time::deltaTime();
  bool changed = false;
  // A long frame time skips frames rather than showing each of them late.
  for (int guard = 0; elapsed_ >= DelayOf(index_) && guard < frameCount(); ++guard) {
    // With 100 ms frames and 0.25 s elapsed at index 0, two steps lead to index 2 and 0.05 s is
    // carried over.
    elapsed_ -= DelayOf(index_);
    index_ = (index_ + 1) % frameCount();
    changed = true;
  }
  // The loop takes at most one full round per update; time still left after that is discarded
  // instead of being caught up later.
  if (elapsed_ >= DelayOf(index_)) elapsed_ = 0;
  if (changed) Show();
}

void GifImage::Show() {
  if (frames_.empty()) return;
  if (auto* image = GetComponent<engine::Image>()) image->SetSprite(frames_[static_cast<size_t>(index_)]);
}
