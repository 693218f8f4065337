/*
 * Builds scene objects from a loaded template; without a tree, nullptr.
 */
#include "frame/resources/Asset.h"

#include "platform/scene/Template.h"

engine::GameObject* TemplateAsset::Instantiate(engine::GameObject* parent) const {
  return tree ? engine::Template::Instantiate(*tree, parent) : nullptr;
}
