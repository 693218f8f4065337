#pragma once
#include <chrono>
#include <thread>

#include "platform/net/HttpClient.h"
#include "platform/scene/Engine.h"

// Steps `engine` a frame at a time until `done` holds, at most `frames` frames. A frame stepped while a request is
// in flight waits up to one frame time for it, as the headless runtime does, and does not count against `frames`:
// a reply is waited for by its condition however slow the loopback is under load (each request ends within its
// own time-out). A wall-clock cap ends a wait that would never end.
template <class F>
bool StepUntilReplied(engine::Engine& engine, F&& done, int frames, double capSeconds = 120) {
  const auto cap = std::chrono::steady_clock::now() + std::chrono::duration<double>(capSeconds);
  for (int counted = 0; !done();) {
    if (counted >= frames || std::chrono::steady_clock::now() > cap) return false;
    engine::HttpClient& http = engine::HttpClient::Default();
    const bool waiting = http.inFlight() > 0;
    if (waiting)
      http.WaitForActivity(static_cast<int>(engine.frameSeconds() * 1000));
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine.StepFrames(1);
    if (!waiting) ++counted;
  }
  return true;
}
