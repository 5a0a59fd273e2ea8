/*
 * Damps a body by scaling its velocity directly, and stores its coefficient as labelled editor
 * text.
 */
#include "physics/Drag.h"

#include "core/Conversions.h"
#include "physics/PhysicsCmp.h"

#include <algorithm>

void Drag::Apply(float step, PhysicsCmp& body)
{
    // A product of 1 or more leaves the velocity unchanged.
    body.velocity *= std::clamp(coefficient * step, 0.0f, 1.0f);
}

std::string Drag::GetEditorText() const
{
    return "Force#Drag#" + IntToString(id) + "#" + "dragCoef#" + FloatToString(coefficient) + "#";
}

void Drag::SetEditorText(const std::string& text, int& position)
{
    coefficient = ReadLabelledValue(text, position);
}
