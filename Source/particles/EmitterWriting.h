#pragma once

#include <initializer_list>
#include <string>
#include <utility>

class Deserializer;

/// Writes one group element holding a "float" value element per (name, value) pair.
void WriteFloatGroup(Deserializer& writer, const std::string& group,
                     std::initializer_list<std::pair<const char*, float>> values);
