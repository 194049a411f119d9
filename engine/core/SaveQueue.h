#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DurableFile.h"

namespace engine {

// Saved files leave the main thread here. A file asked to be written several
// times in an engine's frame is written once, with the last bytes, when the
// frame ends; a writer thread then makes the durable writes
// (WriteFileDurably: temporary file, sync, rename, folder sync) in the order
// they were asked, so a kill at any moment leaves every file as its last
// complete write, and the main thread never waits on the disk. Focus loss,
// pause, quit and Flush wait until everything asked is on the disk.
//
// Outside a frame (start-up before the first one, shutdown, tools, tests that
// call an owner directly) a call waits until its work is on the disk, after
// everything queued before it; without an engine it does the work itself.
// Done callbacks have then run when it returns.
//
// Reads of saved files go through Pending (or ReadAsSaved), so the game sees
// what it asked for even while it is still queued.
class SaveQueue {
 public:
  // Told how a write or removal ended, on the main thread: at a frame's end
  // or in Flush (at once without an engine).
  using Done = std::function<void(const FileWriteResult&)>;

  // Replaces the file with `bytes`. A later Write or Remove of the same path
  // in the same frame takes its place; both callers are told the one result.
  static void Write(const std::string& path, std::vector<uint8_t> bytes, Done done = {});
  // Removes the file (no file is no failure) and syncs its folder, in order
  // with the writes.
  static void Remove(const std::string& path, Done done = {});
  // Puts `from` in place of `to` (MoveFileDurably), whose bytes it then holds
  // (`bytes`, for reads while it waits). No write is merged across it.
  static void Move(const std::string& from, const std::string& to, std::vector<uint8_t> bytes, Done done = {});
  // Appends to the file, unsynced (logs that a kill may shorten, never damage
  // what was there); a missing folder is made.
  static void Append(const std::string& path, std::string bytes);
  // Runs `job` on the writer after everything asked before it and before
  // everything asked after it; no write is merged across it.
  static void Then(std::function<void()> job);

  // What the file will hold once the queue has run: nothing when no write or
  // removal of it waits (the disk has it); an empty inner value when it is
  // to be removed.
  static std::optional<std::optional<std::vector<uint8_t>>> Pending(const std::string& path);
  // The file's bytes as the game last asked them to be: the queued ones, else
  // the disk's; nothing for a missing file.
  static std::optional<std::vector<uint8_t>> ReadAsSaved(const std::string& path);

  // The engine's frame start and end: the frame's writes go to the writer at
  // its end; callers of finished ones are told. Main thread.
  static void BeginFrame();
  static void EndFrame();
  // EndFrame, then waits until every write asked so far is on the disk, and
  // tells their callers. Main thread.
  static void Flush();

  // Writes asked and not yet finished.
  static size_t Waiting();
  // Durable writes and removals the writer made (merged ones count once).
  static uint64_t WritesMade();
};

}  // namespace engine
