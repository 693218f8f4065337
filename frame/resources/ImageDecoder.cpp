/*
 * Holds the two installed decoders and checks their results, so callers get either a picture with
 * pixels or nullptr.
 */
#include "frame/resources/ImageDecoder.h"

namespace {
// A function-local static is built on first use, so Set works even during static initialisation.
ImageDecoder::Fn& Decoder() {
  static ImageDecoder::Fn fn;
  return fn;
}
ImageDecoder::AnimationFn& AnimationDecoder() {
  static ImageDecoder::AnimationFn fn;
  return fn;
}
}  // namespace

void ImageDecoder::Set(Fn decoder) { Decoder() = std::move(decoder); }

std::shared_ptr<engine::Texture2D> ImageDecoder::Decode(const std::string& bytes) {
  if (!Decoder() || bytes.empty()) return nullptr;
  auto texture = Decoder()(bytes);
  return texture && texture->width() > 0 && texture->height() > 0 ? texture : nullptr;
}

void ImageDecoder::SetAnimation(AnimationFn decoder) { AnimationDecoder() = std::move(decoder); }

std::shared_ptr<engine::AnimatedPicture> ImageDecoder::DecodeAnimation(const std::string& bytes) {
  if (!AnimationDecoder() || bytes.empty()) return nullptr;
  auto picture = AnimationDecoder()(bytes);
  // Frames and delays pair by index: three frames with two delays are refused as a whole, as is a
  // picture with one empty frame.
  if (!picture || picture->frames.empty() || picture->frames.size() != picture->delaysMs.size()) return nullptr;
  for (const auto& frame : picture->frames)
    if (!frame || frame->width() <= 0 || frame->height() <= 0) return nullptr;
  return picture;
}
