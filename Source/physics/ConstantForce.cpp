/*
 * Pushes a body by a fixed vector scaled by its inverse mass, and writes and reads that vector as
 * editor text separated by number signs.
 */
#include "physics/ConstantForce.h"

#include "core/Conversions.h"
#include "physics/PhysicsCmp.h"

void ConstantForce::Apply(float step, PhysicsCmp& body)
{
    body.acceleration += body.inverseMass * force * step;
}

std::string ConstantForce::GetEditorText() const
{
    return "Force#ConstantForce#" + IntToString(id) + "#" + "f#" + FloatToString(force.x) + "#" +
           FloatToString(force.y) + "#" + FloatToString(force.z) + "#";
}

void ConstantForce::SetEditorText(const std::string& text, int& position)
{
    std::string token;
    // Skips the label before x, y and z, so position must already be past the id.
    position = GetNextToken(position, token, text, "#");
    for (int i = 0; i < 3; ++i)
    {
        position = GetNextToken(position, token, text, "#");
        StringToFloat(token, force[i]);
    }
}
