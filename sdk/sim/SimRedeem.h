#pragma once
#include <span>
#include <string>

#include "engine/bridge/JavaBridge.h"

// The platform's redeem codes and cloud archive, simulated. Settings:
//   "redeem": {"activities": [{"id", "name"}], "records": {activity id: the
//       verified record's fields}, "failCode": n (default 2), "frames": n}
//     A known activity hands out a new code per request; a code verifies
//     (code 1 and its record) until it is written off; a write-off uses it
//     up; anything else answers "failCode".
//   "cloudArchive": {"frames": n}  values by key in SimCloudArchive.json
//     under the persistent path (code 0; a pull of a missing key code 1).
//   Either section's "texts": callback name -> the text sent in place of
//     the simulated answer.
// Answers come on a later frame (default the next).
namespace SimRedeem {

// Forgets the codes handed out (a new process); the archive stays on disk.
void Reset();
bool Handle(const std::string& method, std::span<const engine::JavaValue> args, engine::JavaValue& result);
std::string ArchiveFile();

}  // namespace SimRedeem
