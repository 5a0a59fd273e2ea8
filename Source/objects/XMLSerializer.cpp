#include "objects/XMLSerializer.h"

#include "platform/Paths.h"

#include <fstream>

XMLSerializer::XMLSerializer(const std::string& path)
{
    std::ifstream file(NativePath(path));
    error = !file;
}
