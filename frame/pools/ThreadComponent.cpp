/*
 * Runs a one-shot worker on its own thread and joins it before the component goes.
 */
#include "frame/pools/ThreadComponent.h"

#include "platform/log/Log.h"

ThreadComponent::~ThreadComponent() { Join(); }

ThreadComponent* ThreadComponent::Instance() {
  if (!instance_) {
    instance_.reset(new ThreadComponent());
    prepared_ = true;
  }
  return instance_.get();
}

void ThreadComponent::Start() {
  isOver_ = false;
  // Assigning over a std::thread that is still joinable would end the program, hence the check.
  if (prepared_ && !thread_.joinable()) thread_ = std::thread([this] { Cal(); });
}

void ThreadComponent::OnDestroy() { Join(); }

void ThreadComponent::Cal() {
  engine::log::Debug("线程结束");
  isOver_ = true;
}

void ThreadComponent::Join() {
  if (thread_.joinable()) thread_.join();
}
