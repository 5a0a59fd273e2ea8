#pragma once

/// Base of the object-file readers. Stand-in until its owner's version lands.
class Serializer
{
public:
    virtual ~Serializer() = default;
};
