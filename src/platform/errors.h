#pragma once
// Failures that abandon an operation.  They carry the text the user sees and
// are caught only by the error guard at an event-handler entry.
#include <QString>
#include <stdexcept>

namespace ostrivane::platform {

class AppError : public std::runtime_error {
 public:
  explicit AppError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// A file could not be opened, read, written, copied or removed.
class IoError : public AppError {
 public:
  using AppError::AppError;
};

// A text that should hold a number does not.
class ConvertError : public AppError {
 public:
  using AppError::AppError;
};

}  // namespace ostrivane::platform
