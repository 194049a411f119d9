#pragma once
#include <optional>
#include <string>
#include <string_view>

// An archive made in memory holding one entry `entryName` with `content`
// (deflated); none when the archive cannot be made.
std::optional<std::string> ZipOneEntry(const std::string& entryName, std::string_view content);
