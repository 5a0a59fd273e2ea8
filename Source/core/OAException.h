#pragma once

#include <exception>
#include <string>

/// What the object pools throw when memory or pages run out, or when a debug check fails.
class OAException : public std::exception
{
public:
    enum Code
    {
        E_NO_MEMORY = 0,
        E_NO_PAGES = 1,
        E_BAD_ADDRESS = 2,
        E_BAD_BOUNDARY = 3,
        E_MULTIPLE_FREE = 4,
        E_CORRUPTED_BLOCK = 5
    };

    OAException(int code, const std::string& message);
    /// The code of the failure (see Code).
    int code() const { return errorCode; }
    const char* what() const noexcept override;

private:
    int errorCode = 0;
    std::string message;
};
