/*
 * Carries what a download reports, on two levels: helper records tell an agent about received
 * pieces, lengths, completion and errors, and manager records tell listeners about a task by its
 * serial id, path and URI. Each record is built through a static Create, which moves its strings
 * and user data in, and the helper records that carry bytes or lengths check their ranges there.
 * Clear puts a record back to its default state, so a handler that keeps a reference finds it
 * empty afterwards.
 */
#pragma once
#include <any>
#include <cstdint>
#include <span>
#include <string>

#include "framework/boot/GameFrameEventArgs.h"
#include "framework/boot/GameFrameException.h"

namespace GameFrame {

// Event records of the download manager and its helpers. Each is made for one
// event and cleared as soon as the handlers return: copy what you keep.
// Lengths of whole files are 64-bit; one received piece fits 32 bits.

class DownloadBaseEventArgs : public GameFrameEventArgs {
 public:
  int32_t SerialId = 0;
  std::string DownloadPath;
  std::string DownloadUri;
  int64_t CurrentLength = 0;
  std::any UserData;
  void Clear() override {
    SerialId = 0;
    DownloadPath.clear();
    DownloadUri.clear();
    CurrentLength = 0;
    UserData.reset();
  }

 protected:
  // Fills the shared fields for the Create methods of the derived records, so T must derive from
  // this class and be default constructible. The strings and user data come by value and are moved
  // on, which leaves the caller's own copies untouched.
  template <class T>
  static T Make(int32_t serialId, std::string downloadPath, std::string downloadUri, int64_t currentLength,
                std::any userData) {
    T e;
    e.SerialId = serialId;
    e.DownloadPath = std::move(downloadPath);
    e.DownloadUri = std::move(downloadUri);
    e.CurrentLength = currentLength;
    e.UserData = std::move(userData);
    return e;
  }
};

class DownloadStartEventArgs : public DownloadBaseEventArgs {
 public:
  static DownloadStartEventArgs Create(int32_t serialId, std::string downloadPath, std::string downloadUri,
                                       int64_t currentLength, std::any userData) {
    return Make<DownloadStartEventArgs>(serialId, std::move(downloadPath), std::move(downloadUri), currentLength,
                                        std::move(userData));
  }
};

class DownloadUpdateEventArgs : public DownloadBaseEventArgs {
 public:
  static DownloadUpdateEventArgs Create(int32_t serialId, std::string downloadPath, std::string downloadUri,
                                        int64_t currentLength, std::any userData) {
    return Make<DownloadUpdateEventArgs>(serialId, std::move(downloadPath), std::move(downloadUri), currentLength,
                                         std::move(userData));
  }
};

class DownloadSuccessEventArgs : public DownloadBaseEventArgs {
 public:
  static DownloadSuccessEventArgs Create(int32_t serialId, std::string downloadPath, std::string downloadUri,
                                         int64_t currentLength, std::any userData) {
    return Make<DownloadSuccessEventArgs>(serialId, std::move(downloadPath), std::move(downloadUri), currentLength,
                                          std::move(userData));
  }
};

class DownloadFailureEventArgs : public DownloadBaseEventArgs {
 public:
  // There is no length parameter: CurrentLength is set to 0 whatever had been received before the
  // failure. A listener that needs the progress has to keep it from the update events.
  static DownloadFailureEventArgs Create(int32_t serialId, std::string downloadPath, std::string downloadUri,
                                         std::string errorMessage, std::any userData) {
    auto e = Make<DownloadFailureEventArgs>(serialId, std::move(downloadPath), std::move(downloadUri), 0,
                                            std::move(userData));
    e.ErrorMessage = std::move(errorMessage);
    return e;
  }
  std::string ErrorMessage;
  // The base part must be called explicitly, or the task's path, URI and user data would outlive
  // the event.
  void Clear() override {
    DownloadBaseEventArgs::Clear();
    ErrorMessage.clear();
  }
};

// A piece of a body: a view of the helper's bytes, valid during the event only.
// A default (null) span is "no bytes".
class DownloadAgentHelperUpdateBytesEventArgs : public GameFrameEventArgs {
 public:
  static DownloadAgentHelperUpdateBytesEventArgs Create(std::span<const char> bytes, int32_t offset, int32_t length) {
    // Only a null pointer is refused here. An empty span with a non-null pointer fails at the next
    // check, because no offset is below a count of 0.
    if (bytes.data() == nullptr) throw GameFrameException("Create DownloadAgentHelperUpdateBytesEventArgs: Bytes is invalid.");
    const auto count = static_cast<int64_t>(bytes.size());
    if (offset < 0 || offset >= count)
      throw GameFrameException("Create DownloadAgentHelperUpdateBytesEventArgs: Offset is invalid.");
    // The sum is taken in 64 bits so that two large 32-bit values cannot overflow. With 100 bytes
    // and offset 60, a length of 40 passes (60 + 40 = 100) and 41 throws.
    if (length <= 0 || static_cast<int64_t>(offset) + length > count)
      throw GameFrameException("Create DownloadAgentHelperUpdateBytesEventArgs: Length is invalid.");
    DownloadAgentHelperUpdateBytesEventArgs e;
    e.bytes_ = bytes;
    e.Offset = offset;
    e.Length = length;
    return e;
  }
  // Returns the whole buffer, not the piece: the reader has to apply Offset and Length itself, as
  // the agent does when it appends to its held bytes.
  std::span<const char> GetBytes() const { return bytes_; }
  int32_t Offset = 0;
  int32_t Length = 0;
  void Clear() override {
    bytes_ = {};
    Offset = 0;
    Length = 0;
  }

 private:
  std::span<const char> bytes_;
};

// Carries the growth since the last report, not a running total. The agent adds it up for progress
// and the manager feeds it to the speed counter, so a repeated report would count twice.
class DownloadAgentHelperUpdateLengthEventArgs : public GameFrameEventArgs {
 public:
  static DownloadAgentHelperUpdateLengthEventArgs Create(int32_t deltaLength) {
    if (deltaLength <= 0) throw GameFrameException("Create DownloadAgentHelperUpdateLengthEventArgs: Delta length is invalid.");
    DownloadAgentHelperUpdateLengthEventArgs e;
    e.DeltaLength = deltaLength;
    return e;
  }
  int32_t DeltaLength = 0;
  void Clear() override { DeltaLength = 0; }
};

class DownloadAgentHelperCompleteEventArgs : public GameFrameEventArgs {
 public:
  static DownloadAgentHelperCompleteEventArgs Create(int64_t length) {
    // Zero is accepted, unlike for a piece or a delta: an empty body is a complete download.
    if (length < 0) throw GameFrameException("DownloadAgentHelperCompleteEventArgs下载的长度是无效的");
    DownloadAgentHelperCompleteEventArgs e;
    e.Length = length;
    return e;
  }
  int64_t Length = 0;
  void Clear() override { Length = 0; }
};

class DownloadAgentHelperErrorEventArgs : public GameFrameEventArgs {
 public:
  static DownloadAgentHelperErrorEventArgs Create(bool deleteDownloading, std::string errorMessage) {
    DownloadAgentHelperErrorEventArgs e;
    e.DeleteDownloading = deleteDownloading;
    e.ErrorMessage = std::move(errorMessage);
    return e;
  }
  // Tells the agent to remove the temporary file as well; false leaves it on disk.
  bool DeleteDownloading = false;
  std::string ErrorMessage;
  void Clear() override {
    DeleteDownloading = false;
    ErrorMessage.clear();
  }
};

}  // namespace GameFrame
