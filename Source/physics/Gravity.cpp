/*
 * Accelerates a body vertically by a set value and stores that value as labelled editor text.
 */
#include "physics/Gravity.h"

#include "core/Conversions.h"
#include "physics/PhysicsCmp.h"

void Gravity::Apply(float, PhysicsCmp& body)
{
    // Not scaled by step, and added again on each call.
    body.acceleration.y += value;
}

std::string Gravity::GetEditorText() const
{
    return "Force#Gravity#" + IntToString(id) + "#" + "g#" + FloatToString(value) + "#";
}

void Gravity::SetEditorText(const std::string& text, int& position)
{
    value = ReadLabelledValue(text, position);
}
