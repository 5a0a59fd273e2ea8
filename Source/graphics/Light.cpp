#include "graphics/Light.h"

#include "core/ObjectAllocatorRegistry.h"
#include "graphics/GraphicsManager.h"
#include "objects/Serializer.h"

#include <algorithm>

void Light::Init()
{
    if (GraphicsManager::Get())
        GraphicsManager::Get()->AddLight(this);
}

void Light::Terminate()
{
    if (!GraphicsManager::Get())
        return;
    auto& lights = GraphicsManager::Get()->lights;
    lights.erase(std::remove(lights.begin(), lights.end(), this), lights.end());
}

void Light::Destroy() { ReturnToPool(this); }

namespace
{
glm::vec4 ReadVec4(Serializer& reader)
{
    glm::vec4 v(0.0f);
    reader.ReadVec3(v.x, v.y, v.z);
    reader.ReadFloatAttribute("W", v.w);
    return v;
}
}

void Light::Deserialize(Serializer& reader)
{
    if (!reader.EnterChildren())
        return;
    do
    {
        std::string tag;
        reader.GetElementName(tag);
        if (tag == "Type")
            reader.ReadIntAttribute("int", Type);
        else if (tag == "Position")
            Position = ReadVec4(reader);
        else if (tag == "Direction")
            Direction = ReadVec4(reader);
        else if (tag == "IntDif")
            reader.ReadVec3(IntDif.x, IntDif.y, IntDif.z);
        else if (tag == "IntSpec")
            reader.ReadVec3(IntSpec.x, IntSpec.y, IntSpec.z);
        else if (tag == "Attenuation")
            reader.ReadVec3(Attenuation.x, Attenuation.y, Attenuation.z);
        else if (tag == "Radius")
            reader.ReadFloatAttribute("float", Radius);
        else if (tag == "Exponent")
            reader.ReadFloatAttribute("float", Exponent);
        else if (tag == "Cutoff")
            reader.ReadFloatAttribute("float", Cutoff);
    } while (reader.Next());
    reader.Leave();
}

bool CompareLights(const Light* a, const Light* b)
{
    bool spotA = a->Type == 2, spotB = b->Type == 2;
    if (spotA != spotB)
        return spotA;
    return a->Type < b->Type;
}
