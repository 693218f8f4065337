#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/resources/Asset.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"

// Plays an animated picture (GIF) fetched by URL (through the download cache) on the Image of its object: each
// frame stays for its own delay on the frame clock, looping. `decoded` runs once the frames are in place (true) or
// the picture could not be fetched or decoded (false).
class GifImage : public engine::Component {
 public:
  // Shortest time a frame stays; a delay of 0 reads as kDefaultDelayMs, as browsers show it.
  static constexpr int kMinDelayMs = 20;
  static constexpr int kDefaultDelayMs = 100;

  void SetGifFromUrl(const std::string& url, std::function<void(bool)> decoded = nullptr);
  // Shows frames directly (the frames' own delays, in milliseconds).
  void Play(std::vector<engine::SpritePtr> frames, std::vector<int> delaysMs);
  void Stop();

  const std::string& url() const { return url_; }
  int frameCount() const { return static_cast<int>(frames_.size()); }
  int frameIndex() const { return index_; }
  bool isPlaying() const { return frames_.size() > 1; }

 protected:
  void Update() override;

 private:
  void Show();
  float DelayOf(int i) const;

  std::string url_;
  unsigned serial_ = 0;  // the load in flight; an older one's reply is dropped
  std::shared_ptr<AnimationAsset> asset_;  // what SetGifFromUrl shows
  std::vector<engine::SpritePtr> frames_;
  std::vector<int> delaysMs_;
  int index_ = 0;
  float elapsed_ = 0;
};
