/*
 * Posts a package read to the engine and hands back a shared record that LoadAsyn polls each
 * frame.
 */
#include "frame/resources/ResourceCache.h"

#include "platform/scene/Engine.h"

std::shared_ptr<ResourceCache::Request> ResourceCache::ReadLater(const std::string& path) {
  auto request = std::make_shared<Request>();
  engine::Engine::Current().Post([request, path] {
    request->asset = PackedResources::ReadAny(path);
    request->progress = 1;
    request->done = true;
  });
  return request;
}
