#pragma once

#include "objects/Transform.h"

#include <string>

class Deserializer;
class Serializer;

/// One point of a path: a full position, scale and rotation, and the seconds of the segment that starts here.
class PathNode
{
public:
    /// Reads "Transform" and "Duration" in any order; other children are skipped.
    void Deserialize(Serializer& reader);
    /// Writes a "PathNode" element with "Transform", then "Duration".
    void Serialize(Deserializer& writer) const;
    /// "Node#i#pos#x#y#z#sca#x#y#z#rot#a#b#c#nodeDuration#D#" (rot as Euler degrees).
    std::string GetEditorText() const;
    /// Reads "pos", "sca", "rot" and "nodeDuration" in that order from the index; a key that does not match
    /// leaves its field alone. Returns the index after the last token read.
    int ParseEditorText(const std::string& text, int index);

    float Duration = 0.0f;
    /// Not attached to any object.
    Transform transform;
    int index = 0;
};
