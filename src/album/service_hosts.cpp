/*
 * Copies the build settings into the globals during static initialisation, before main runs.
 */
#include "album/service_hosts.h"

#include "build_settings.h"

std::string albumServiceHost = build_settings::kAlbumHost;
std::string wechatOpenHost = build_settings::kWechatOpenHost;
std::string wechatLongPollHost = build_settings::kWechatLongPollHost;
std::string wechatAppId = build_settings::kWechatAppId;
