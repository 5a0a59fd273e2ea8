#pragma once

#include "objects/Serializer.h"

#include <string>

/// Reads an XML object file. Stand-in until its owner's version lands: it only checks that the file opens.
class XMLSerializer : public Serializer
{
public:
    explicit XMLSerializer(const std::string& path);
    /// True when the file could not be loaded.
    bool HasError() const { return error; }

private:
    bool error = false;
};
