#pragma once
// The libcurl side of one running request; shared by the request and the system only.
#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/net/WebRequest.h"

namespace engine {

struct WebRequest::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::FILE* file = nullptr;
  std::string filePart;  // the download file while it is written
  bool writeFailed = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (file) std::fclose(file);
    if (!filePart.empty()) {
      std::error_code ec;
      std::filesystem::remove(filePart, ec);
    }
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }
};

}  // namespace engine
