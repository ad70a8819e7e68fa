#pragma once

#include <string>

// Hosts and identifiers of the outside services, from the settings of the build.
// Globals rather than constants so that tests can point them at a local stand-in.
extern std::string albumServiceHost;
extern std::string wechatOpenHost;
extern std::string wechatLongPollHost;
extern std::string wechatAppId;
