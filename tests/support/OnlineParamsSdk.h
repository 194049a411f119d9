#pragma once
// The platform service as far as online parameters go: a key reads the value
// set for it, or an empty text as the platform gives for an unknown key.
#include <map>
#include <string>

#include "framework/Services.h"

namespace testsupport {

struct OnlineParamsSdk : GameFrame::IPlatformSDKService {
  std::map<std::string, std::string> params;
  std::string GetOnlineConfigParams(const std::string& key) override {
    auto it = params.find(key);
    return it == params.end() ? std::string() : it->second;
  }
};

}  // namespace testsupport
