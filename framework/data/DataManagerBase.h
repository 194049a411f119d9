#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/data/ModelRegister.h"

namespace GameFrame {

// Owner of one saved record. A subclass turns its record into JSON text and
// back; the base decides where the text goes: the local record file, the
// cloud-save versions and the upload queue.
class DataManagerBase {
 public:
  virtual ~DataManagerBase() = default;

  // The record key: the class name ("UserDataManager"); names the file and the server entry.
  virtual std::string DataKey() const;
  // Once, right after creation; normally UpdataData(true).
  virtual void OnInit() = 0;
  // Serialises the record and calls SaveLocalData.
  virtual void OnSave() = 0;
  // At shutdown, after the final save.
  virtual void OnRelease() = 0;
  virtual void SaveLocalData(const std::string& json);
  // The local file's text; empty when there is none.
  virtual std::string ReadLocalData();
  // (Re)loads the record: from the server when asked and possible, else from the local file.
  virtual void UpdataData(bool fromServer);
  // The record text from the file or the server; an empty text means "start from defaults".
  virtual void UpdateDataCallBack(const std::string& json) {}
  virtual void SynServerTime(int64_t serverTime) {}

  void SynServerTimeEntry(int64_t serverTime) { SynServerTime(serverTime); }
  // Where a record text handed to UpdateDataCallBack came from.
  enum class RecordOrigin { LocalFile, Server };
  // Hands a record text to UpdateDataCallBack; false when the manager refused it.
  bool AcceptRecordText(const std::string& json, RecordOrigin origin);
  // Called by a manager's UpdateDataCallBack that cannot use its text (it then
  // starts from defaults): logs the record and the reason once and keeps the
  // text aside so that the next save cannot overwrite the only copy of the
  // player's data: the local file is moved aside (LocalDataFile::KeepAside);
  // a server's copy is written aside and never reaches the local file. True
  // when a copy was kept.
  bool RefuseRecordText(const std::string& reason);
  // Writes the local file unless the account type keeps records off the disk;
  // true when the write was asked (`done` hears later whether it reached the disk).
  bool WriteLocalFile(const std::string& json, std::function<void(bool)> done = {});

  // While false SaveLocalData neither writes the file nor raises the version.
  bool localSave = true;
  // Per-user folder and every server path; copied from the class's ModelRegister.
  bool autoSyn = true;
  // Lower-case hex MD5 of the text last written to the file; empty at first.
  std::string lastMD5;

 private:
  bool LocalFileExists() const;

  // Read by the callbacks of queued writes, which may outlive the manager.
  std::shared_ptr<DataManagerBase*> self_ = std::make_shared<DataManagerBase*>(this);
  RecordOrigin delivering_ = RecordOrigin::LocalFile;
  const std::string* deliveredText_ = nullptr;
  bool refused_ = false;
};

}  // namespace GameFrame
