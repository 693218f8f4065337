#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/SdlDisplay.h"
#include "platform/scene/Engine.h"

// With PELLORY_DOCS_DIR set (scripts/docs-screenshots.sh), writes the current frame there as NAME.png: the pages
// no player path opens yet are shown from their tests.
inline void DocsShot(engine::Engine& engine, const std::string& name) {
  const char* dir = std::getenv("PELLORY_DOCS_DIR");
  if (!dir || !*dir) return;
  engine.StepFrames(30);
  auto display = engine::CreateSdlDisplay();
  ASSERT_TRUE(display->Open({720, 1280, "", true}));
  std::string error;
  ASSERT_TRUE(display->Screenshot(engine, std::string(dir) + "/" + name + ".png", error)) << error;
}
