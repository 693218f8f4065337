/*
 * Applies the settings to the device and the HTTP client, then opens the key-value store and ties
 * client and store to the engine's frame phases. The data folder has to be settled before the
 * store opens, because it decides between a store on disk and one in memory.
 */
#include "platform/settings/ServicesModule.h"

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Engine.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"

namespace engine {

void ConfigureServices() {
  Device::Configure();

  HttpClient::Options net;
  // The option struct's own defaults serve as fallbacks, and a zero or negative timeout or body
  // limit leaves them in place.
  double timeout = Settings::GetDouble("net.defaultTimeoutSeconds", net.defaultTimeoutSeconds);
  if (timeout > 0) net.defaultTimeoutSeconds = timeout;
  std::int64_t maxBody = Settings::GetInt64("net.maxBodyBytes", static_cast<std::int64_t>(net.maxBodyBytes));
  if (maxBody > 0) net.maxBodyBytes = static_cast<std::size_t>(maxBody);
  net.caFile = Settings::GetString("net.caFile");
  net.maxConnectionsPerHost = Settings::GetInt("net.maxConnectionsPerHost", static_cast<int>(net.maxConnectionsPerHost));
  HttpClient::Default().SetOptions(net);
}

void InstallServices(Engine& engine) {
  ConfigureServices();

  // A folder that is already set wins over the setting. If creating the configured one fails, the
  // path stays empty and a store opened below lives in memory only.
  if (Paths::persistentDataPath().empty()) {
    std::string dir = Settings::GetString("app.dataDir");
    if (!dir.empty() && !Paths::SetPersistentDataPath(dir)) log::Error("cannot create the data folder " + dir);
  }
  if (!KeyValueStore::IsOpen()) {
    if (Paths::persistentDataPath().empty())
      KeyValueStore::OpenInMemory();
    else
      KeyValueStore::Open(Paths::persistentDataPath());
  }

  engine.AddHook(Engine::Phase::BeforeUpdate, [] { HttpClient::Default().Poll(); });
  engine.AddHook(Engine::Phase::EndOfFrame, [] { KeyValueStore::Commit(); });
  engine.AddHook(Engine::Phase::Suspend, [] { KeyValueStore::Checkpoint(); });
}

}  // namespace engine
