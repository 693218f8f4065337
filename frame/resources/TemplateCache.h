#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "frame/resources/Asset.h"
#include "platform/scene/Component.h"

// A static cache of object templates by path for the run; a missing template is remembered as none.
class TemplateCache : public engine::Component {
 public:
  static std::shared_ptr<TemplateAsset> Load(const std::string& path);
  // A new object from the template at path; nullptr (and an error line) when there is no such template.
  static engine::GameObject* New(const std::string& path, engine::GameObject* parent = nullptr);
  static void Clear() { Templates().clear(); }

 private:
  static std::unordered_map<std::string, std::shared_ptr<TemplateAsset>>& Templates();
};
