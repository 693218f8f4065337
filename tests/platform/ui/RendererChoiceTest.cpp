/*
 * Feeds ChooseRenderer a table of settings and machine facts. With "auto" the GPU flag and the
 * driver list decide, a listed name is taken whatever the GPU flag says, and an unlisted name gets
 * the automatic pick plus a warning.
 */
#include <gtest/gtest.h>

#include "platform/render/RendererChoice.h"

namespace engine {
namespace {

TEST(RendererChoiceTest, AutoAvoidsSoftwareOpenGlAndNamesAreTakenAsGiven) {
  const std::vector<std::string> all{"opengl", "opengles2", "software"};
  RenderFacts noGpu{all, false, "no GPU device"};
  RenderFacts gpu{all, true, "a GPU"};
  // A GPU alone is not enough: with no other driver listed, "auto" still ends at software, and
  // without a warning.
  RenderFacts gpuSoftwareOnly{{"software"}, true, "a GPU"};
  struct Case {
    const char* setting;
    RenderFacts facts;
    const char* driver;
    bool warning;
  } cases[] = {
      {"auto", noGpu, "software", false},
      {"", noGpu, "software", false},
      {"auto", gpu, "opengl", false},
      {"auto", gpuSoftwareOnly, "software", false},
      {"software", gpu, "software", false},
      {"OpenGLES2", noGpu, "opengles2", false},
      {"metal", noGpu, "software", true},
      {"metal", gpu, "opengl", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + (c.facts.gpu ? " with a GPU" : " without a GPU"));
    RenderChoice choice = ChooseRenderer(c.setting, c.facts);
    EXPECT_EQ(choice.driver, c.driver);
    EXPECT_EQ(choice.warning, c.warning);
    EXPECT_FALSE(choice.reason.empty());
  }
  EXPECT_NE(ChooseRenderer("auto", noGpu).reason.find("no GPU device"), std::string::npos);
  // For an unlisted name the reason must spell out the drivers that could have been asked for.
  EXPECT_NE(ChooseRenderer("metal", noGpu).reason.find("opengl, opengles2, software"), std::string::npos);
}

}  // namespace
}  // namespace engine
