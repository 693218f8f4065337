#include "frame/resources/ImageDecoder.h"

namespace {
ImageDecoder::Fn& Decoder() {
  static ImageDecoder::Fn fn;
  return fn;
}
}  // namespace

void ImageDecoder::Set(Fn decoder) { Decoder() = std::move(decoder); }

std::shared_ptr<engine::Texture2D> ImageDecoder::Decode(const std::string& bytes) {
  if (!Decoder() || bytes.empty()) return nullptr;
  auto texture = Decoder()(bytes);
  return texture && texture->width() > 0 && texture->height() > 0 ? texture : nullptr;
}
