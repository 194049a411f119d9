#include "framework/storage/NumberField.h"

#include "framework/boot/CLog.h"

namespace GameFrame::numberfield {

void LogMisfit(std::string_view field, std::string_view value, std::string_view type) {
  // A long value is someone else's data: its start is enough to find it.
  std::string shown(value.substr(0, 40));
  if (value.size() > 40) shown += "...";
  CLog::Error("Number does not fit field '" + std::string(field) + "' (" + std::string(type) + "): " + shown);
}

}  // namespace GameFrame::numberfield
