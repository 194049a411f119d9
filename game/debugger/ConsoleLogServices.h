#pragma once

struct DebuggerSystemSetting;

// What the console root needs of its log capture (the log window's shared
// side) and of the log upload to the chat group. Registered through
// GameFrame::ServiceSlotOf<...>() by the code that provides them; with none
// registered, capture and upload do nothing and no error line is held.
class IConsoleLogCapture {
 public:
  virtual ~IConsoleLogCapture() = default;
  // Starts capturing engine log lines (called each time the console becomes active).
  virtual void InitStaticMember() = 0;
  // Error lines are held: the icon's readout turns red.
  virtual bool HasLogsError() const = 0;
};

class IConsoleLogUpload {
 public:
  virtual ~IConsoleLogUpload() = default;
  // Once, with the settings asset (its chat group).
  virtual void Init(const DebuggerSystemSetting& setting) = 0;
};
