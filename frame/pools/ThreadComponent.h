#pragma once
#include <atomic>
#include <memory>
#include <thread>

#include "platform/scene/Component.h"

// A component that runs one prepared worker body (Cal) when it starts. Nothing in the program prepares one.
class ThreadComponent : public engine::Component {
 public:
  ~ThreadComponent() override;

  // The record this component holds, made (with a prepared, not yet started, worker) on first use.
  ThreadComponent* Instance();
  bool IsOver() const { return isOver_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Cal();
  void Join();

  std::unique_ptr<ThreadComponent> instance_;
  bool prepared_ = false;
  std::thread thread_;
  std::atomic<bool> isOver_{false};
};
