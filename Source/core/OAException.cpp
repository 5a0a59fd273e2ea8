/*
 * Pairs a numeric failure code with a message the exception owns.
 */
#include "core/OAException.h"

OAException::OAException(int code, const std::string& message) : errorCode(code), message(message) {}

const char* OAException::what() const noexcept { return message.c_str(); }
