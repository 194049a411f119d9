/*
 * Collects form parts in a list and writes them out as one multipart body, with ContentType naming
 * the boundary that Body uses.
 */
#include "engine/net/MultipartForm.h"

namespace engine {

void MultipartForm::AddField(std::string name, std::string value) {
  parts_.push_back({std::move(name), std::move(value), {}, {}, false});
}

void MultipartForm::AddBinaryData(std::string name, std::string bytes, std::string fileName, std::string contentType) {
  // The default is built before the next line moves from name: a part named "photo" gets the file
  // name "photo.dat".
  if (fileName.empty()) fileName = name + ".dat";
  parts_.push_back({std::move(name), std::move(bytes), std::move(fileName), std::move(contentType), true});
}

std::string MultipartForm::ContentType() const { return "multipart/form-data; boundary=" + boundary_; }

std::string MultipartForm::Body() const {
  std::string body;
  for (const Part& p : parts_) {
    body += "--" + boundary_ + "\r\n";
    body += "Content-Disposition: form-data; name=\"" + p.name + "\"";
    if (p.file) body += "; filename=\"" + p.fileName + "\"\r\nContent-Type: " + p.contentType;
    body += "\r\n\r\n";
    body += p.value;
    body += "\r\n";
  }
  // The trailing dashes mark the end of the form.
  body += "--" + boundary_ + "--\r\n";
  return body;
}

}  // namespace engine
