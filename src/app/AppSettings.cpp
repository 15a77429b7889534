/*
 * Defines the static settings with the values they have at start.
 */
#include "app/AppSettings.h"

std::string AppSettings::ResourceHost = "127.0.0.1";
int AppSettings::ResourcePort = 8080;
std::string AppSettings::ActivityClassName = "com/wuxia/client/AppActivity";
std::string AppSettings::AccountPassword = "0000";
