#pragma once
#include <exception>
#include <stdexcept>
#include <string>

namespace GameFrame {

// Raised for misuse of the framework (a missing module type, a duplicate name...).
class GameFrameException : public std::runtime_error {
 public:
  GameFrameException() : std::runtime_error("") {}
  explicit GameFrameException(const std::string& message) : std::runtime_error(message) {}
  GameFrameException(const std::string& message, std::exception_ptr inner)
      : std::runtime_error(message), inner_(std::move(inner)) {}

  // The exception that caused this one; may be empty.
  const std::exception_ptr& InnerException() const { return inner_; }

 private:
  std::exception_ptr inner_;
};

}  // namespace GameFrame
