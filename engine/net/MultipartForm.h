#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A multipart/form-data body for a POST web request: text fields and file
// parts, in the order added.
class MultipartForm {
 public:
  void AddField(std::string name, std::string value);
  // A file part; its file name and type default as the platform's forms do ("<name>.dat", octet stream).
  void AddBinaryData(std::string name, std::string bytes, std::string fileName = {},
                     std::string contentType = "application/octet-stream");
  std::string Body() const;
  // "multipart/form-data; boundary=...".
  std::string ContentType() const;
  const std::string& Boundary() const { return boundary_; }

 private:
  struct Part {
    std::string name, value, fileName, contentType;
    bool file;
  };
  std::vector<Part> parts_;
  std::string boundary_ = "carpark-form-7b1d9e2c5f";
};

}  // namespace engine
