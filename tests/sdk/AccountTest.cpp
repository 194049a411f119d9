#include <gtest/gtest.h>

#include "sdk/AppUserManager.h"

namespace {

TEST(AccountTest, LoginAnswerCodes) {
  const std::pair<const char*, int> cases[] = {
      {R"({"code":1,"userData":"{userId=a}"})", 1}, {R"({"code":"1"})", 1}, {R"({"code":0})", 0},
      {R"({"userData":"x"})", 0},                   {"1", 1},               {"", 0},
      {"1x", 0},                                    {"not json", 0},
  };
  for (auto [text, code] : cases) EXPECT_EQ(AppUserManager::ParseLoginCode(text), code) << text;
}

TEST(AccountTest, CodesThatEndALogin) {
  for (int code : {1004, 1006, 1019, 3302}) EXPECT_TRUE(AppUserManager::IsLoginInvalidCode(code)) << code;
  for (int code : {0, 1, 1005, 401, 3301}) EXPECT_FALSE(AppUserManager::IsLoginInvalidCode(code)) << code;
}

}  // namespace
