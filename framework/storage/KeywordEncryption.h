#pragma once
#include <string>
#include <string_view>

#include "engine/core/Routine.h"

namespace GameFrame {

// Maps plain folder names to the names a build stores them under, from the
// encrypted keyword file "buildpackege" that travels with the build. A name
// the file does not list maps to itself. Main thread only.
class KeywordEncryption {
 public:
  // Reads and decrypts the file once (the answer arrives on a later frame);
  // a failed request leaves the table as it was.
  static engine::Routine LoadKeywords();
  // The stored name for `key`, or `key` itself.
  static std::string GetValue(const std::string& key);

  // streaming assets + "/" + platform + "/buildpackege", fixed at first use.
  static const std::string& FilePath();
  // Adds the "key|value" lines of a decrypted text; the first line of a key wins.
  static void AddKeywords(std::string_view text);
  static size_t Count();
  // Empty table, location computed again.
  static void ResetForTests();
};

}  // namespace GameFrame
