#pragma once
// The simulated device's language: the user's locale as the system gives it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace SimLocale {

// The locale of the user's messages: LC_ALL, else LC_MESSAGES, else LANG
// (the first that is set and not empty); empty when none is.
std::string UserLocale();

// The SDK's language index of a POSIX locale ("zh_CN.UTF-8", "pt_BR",
// "sr@latin"): 1 simplified and 2 traditional Chinese, the other languages
// by their codes; 0 (English) for "C", "POSIX", an empty or unknown locale.
int32_t LanguageCode(std::string_view locale);

// A locale that stands in for the environment's (the test harness pins one); none: the environment.
void SetLocaleOverride(std::optional<std::string> locale);

}  // namespace SimLocale
