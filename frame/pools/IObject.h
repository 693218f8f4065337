#pragma once

// An object that an ObjectPoolUtils pool hands out and takes back.
class IObject {
 public:
  virtual ~IObject() = default;
  // Makes the object ready for use; called each time it is handed out.
  virtual void Reset() = 0;
  // Releases what the object holds while unused; called when it is put back.
  virtual void Cleanup() = 0;
};
