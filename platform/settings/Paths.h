#pragma once
#include <string>

namespace engine {

// Folders of the running app.
class Paths {
 public:
  // Where the app keeps its own files (the key-value store, the download cache "/WebCache"): --data-dir.
  static const std::string& persistentDataPath();
  // Creates the folder when missing; false when it cannot be created.
  static bool SetPersistentDataPath(std::string path);
  // True when `path` resolves (symlinks followed) to a place inside the persistent data folder.
  static bool IsInsideDataPath(const std::string& path);
};

}  // namespace engine
