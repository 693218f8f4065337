#include "platform/settings/ServicesModule.h"

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Engine.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"

namespace engine {

void InstallServices(Engine& engine) {
  Device::Configure();

  HttpClient::Options net;
  net.defaultTimeoutSeconds = Settings::GetDouble("net.defaultTimeoutSeconds", net.defaultTimeoutSeconds);
  net.maxBodyBytes = static_cast<std::size_t>(Settings::GetInt64("net.maxBodyBytes", static_cast<std::int64_t>(net.maxBodyBytes)));
  net.caFile = Settings::GetString("net.caFile");
  HttpClient::Default().SetOptions(net);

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
}

}  // namespace engine
