#pragma once
// The process's online services, made once on first use and kept for the life of the process:
// one remote-configuration service whose answers outlive scene reloads.
#include "platform/online/remote_config_service.h"

namespace app {

// The options the shipped settings give: "remoteConfigUrl" (empty: no service).
plat::RemoteConfigOptions remoteConfigOptionsFromSettings();

plat::RemoteConfigService& remoteConfigService();

// Tests point the service at their own server; the next remoteConfigService() makes a fresh one.
void useRemoteConfigOptions(const plat::RemoteConfigOptions& options);

}  // namespace app
