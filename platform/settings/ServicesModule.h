#pragma once

namespace engine {

class Engine;

// Wires the services into an engine, once per engine, after Settings::Load:
//  - the device profile from "device.*" (and with it the current culture);
//  - the default HTTP client's options from "net.defaultTimeoutSeconds", "net.maxBodyBytes", "net.caFile",
//    "net.maxConnectionsPerHost",
//    and its poll as a BeforeUpdate hook (results arrive on the main thread before components update);
//  - the persistent data folder from "app.dataDir" when Paths has none yet, and the key-value store opened there
//    unless one is already open (tests open theirs in memory first);
//  - the key-value store's commit as an EndOfFrame hook.
void InstallServices(Engine& engine);
// Reads the settings again (device profile, HTTP options) without adding hooks.
void ConfigureServices();

}  // namespace engine
