#pragma once

#include <string>

class PhysicsCmp;

/// A force acting on one body every step; ids come from one counter across the program.
class Force
{
public:
    Force();
    virtual ~Force() = default;
    /// Acts on the body for one step.
    virtual void Apply(float step, PhysicsCmp& body) = 0;
    virtual std::string GetName() const = 0;
    virtual std::string GetEditorText() const = 0;
    /// Reads the force's values from an editor text, continuing at position.
    virtual void SetEditorText(const std::string& text, int& position) = 0;

    int id = 0;

protected:
    /// Skips the label token and reads the float after it.
    static float ReadLabelledValue(const std::string& text, int& position);
};
