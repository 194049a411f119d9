#include "game/debugger/upload/ZipText.h"

#include <zip.h>

std::optional<std::string> ZipOneEntry(const std::string& entryName, std::string_view content) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!target) return std::nullopt;
  // Kept past zip_close, which writes the archive into it.
  zip_source_keep(target);
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  if (!archive) {
    zip_source_free(target);
    zip_error_fini(&error);
    return std::nullopt;
  }
  zip_source_t* entry = zip_source_buffer(archive, content.data(), content.size(), 0);
  const zip_int64_t index = entry ? zip_file_add(archive, entryName.c_str(), entry, ZIP_FL_ENC_UTF_8) : -1;
  if (index < 0) {
    if (entry) zip_source_free(entry);
    zip_discard(archive);
    zip_source_free(target);
    return std::nullopt;
  }
  zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    zip_source_free(target);
    return std::nullopt;
  }
  std::optional<std::string> out;
  zip_stat_t st;
  if (zip_source_stat(target, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(target) == 0) {
    std::string bytes(static_cast<size_t>(st.size), '\0');
    const zip_int64_t n = zip_source_read(target, bytes.data(), st.size);
    if (n == static_cast<zip_int64_t>(st.size)) out = std::move(bytes);
    zip_source_close(target);
  }
  zip_source_free(target);
  zip_error_fini(&error);
  return out;
}
