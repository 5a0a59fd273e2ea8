#include "physics/OBBShape.h"

#include "core/Conversions.h"
#include "physics/ContactMath.h"
#include "physics/DebugLines.h"

void OBBShape::DebugDraw(bool colliding)
{
    glm::vec3 colour = colliding ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    if (BodyAsleep())
        colour = glm::vec3(0, 0, 1);
    BoxCorners corners = WorldCorners(worldMatrix);
    DrawDebugBox(corners.data(), colour);
}

std::string OBBShape::GetEditorText() const
{
    return "Shape#" + IntToString(shapeNumber) + "#" + "OBB#" + "localPos#" + FloatToString(LocalPos.x) + "#" +
           FloatToString(LocalPos.y) + "#" + FloatToString(LocalPos.z) + "#" + "localSca#" +
           FloatToString(LocalSca.x) + "#" + FloatToString(LocalSca.y) + "#" + FloatToString(LocalSca.z) + "#";
}
