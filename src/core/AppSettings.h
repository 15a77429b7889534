#pragma once

#include <array>
#include <cstdint>
#include <string>

// Values that depend on the deployment rather than on the code. Each has a default that works
// against the bundled dev server; the desktop host overrides them from its settings file and
// command line before launch. Main thread.
struct AppSettings {
  // The resource server of the updater; its files live under "qfjylAndroidUniteSrc/".
  static std::string ResourceHost;
  static int ResourcePort;
  // The login gateway the loading scene connects to (a name is resolved, IPv6 preferred).
  static std::string GatewayHost;
  static int GatewayPort;
  // The Java activity class the library calls (slash or dot form).
  static std::string ActivityClassName;
  // The password the account login sends (four decimal digits). A secret: never logged.
  static std::string AccountPassword;
  // The 128-bit key of the compressed sheet textures, as four words. It belongs to the asset
  // build and must match the shipped sheets; the default only suits sheets built with it.
  static std::array<uint32_t, 4> TextureSheetKey;
};
