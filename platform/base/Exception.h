#pragma once
// The one exception root of the project: every failure carries its message text, and the
// application's default error display shows exactly that text.
#include <exception>
#include <string>

class Exception : public std::exception {
public:
  explicit Exception(std::string AMessage) : FMessage(std::move(AMessage)) {}
  const std::string& Message() const noexcept { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }

private:
  std::string FMessage;
};

// Platform failures with their own classes; component classes derive their own (EmzEditError, ...).
class EConvertError : public Exception {
  using Exception::Exception;
};
class EVariantError : public Exception {
  using Exception::Exception;
};
class EListError : public Exception {
  using Exception::Exception;
};
class EInvalidOperation : public Exception {
  using Exception::Exception;
};
class EStreamError : public Exception {
  using Exception::Exception;
};
class EReadError : public EStreamError {
  using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
  using EStreamError::EStreamError;
};
class EFOpenError : public EStreamError {
  using EStreamError::EStreamError;
};
// A cast to a class the object is not of ("Invalid class typecast").
class EInvalidCast : public Exception {
  using Exception::Exception;
};
// A property text that cannot be read as the property's type.
class EPropertyConvertError : public Exception {
  using Exception::Exception;
};
