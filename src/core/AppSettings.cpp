/*
 * Defines the deployment settings as mutable globals, so initializers of globals in other source
 * files must not rely on them.
 */
#include "core/AppSettings.h"

std::string AppSettings::ResourceHost = "127.0.0.1";
int AppSettings::ResourcePort = 8080;
std::string AppSettings::GatewayHost = "127.0.0.1";
int AppSettings::GatewayPort = 5162;
std::string AppSettings::ActivityClassName = "com/wuxia/client/AppActivity";
std::string AppSettings::AccountPassword = "0000";
std::array<uint32_t, 4> AppSettings::TextureSheetKey = {0u, 0u, 0u, 0u};
