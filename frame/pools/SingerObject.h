#pragma once

// Base of a plain object with one lazily made instance for the run.
template <class T>
class SingerObject {
 public:
  static T& Instance() {
    static T inst;
    return inst;
  }
};
