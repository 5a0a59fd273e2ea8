#include "puzzles/ColumnBehavior.h"

#include "objects/Deserializer.h"
#include "objects/GameObject.h"
#include "objects/Serializer.h"
#include "objects/Transform.h"

#include <string>

namespace
{
bool Inside(float value, float low, float high) { return value > low && value < high; }

bool Exactly(const glm::quat& q, float x, float y, float z, float w)
{
    return q.x == x && q.y == y && q.z == z && q.w == w;
}

constexpr float QuarterLow = 0.60710675f;
constexpr float QuarterHigh = 0.8071068f;
}

void ColumnBehavior::Init()
{
    Behavior::Init();
    transform = owner ? static_cast<Transform*>(owner->has("Transform")) : nullptr;
    if (!transform)
        return;
    drawScale = glm::vec3(transform->scale.x, KindHeight(), transform->scale.z);
    UpdateGeometry();
}

bool ColumnBehavior::HasOrientation(int code) const
{
    if (!transform)
        return false;
    const glm::quat& q = transform->rotation;
    switch (code)
    {
    case 0:
        return Exactly(q, 0, 0, 0, 1) || Exactly(q, 0, -0.92388f, 0, 0.382684f) ||
               (q.x == 0 && q.z == 0 && Inside(q.y, 0.82387996f, 1.02388f) && Inside(q.w, 0.282683f, 0.482683f));
    case 1:
        return Exactly(q, 1, 0, 0, 0) || Exactly(q, 0, 0.92388f, 0, -0.382684f);
    case 2:
        return (q.x == 0 && q.y == 0 && Inside(q.z, -QuarterHigh, -QuarterLow) && Inside(q.w, QuarterLow, QuarterHigh)) ||
               Exactly(q, -0.270598f, -0.270598f, -0.653282f, 0.653282f);
    case 3:
        return (q.x == 0 && q.y == 0 && Inside(q.z, QuarterLow, QuarterHigh) && Inside(q.w, QuarterLow, QuarterHigh)) ||
               Exactly(q, -0.270598f, 0.270598f, 0.653282f, 0.653282f);
    case 4:
        return (Inside(q.x, QuarterLow, QuarterHigh) && q.y == 0 && q.z == 0 && Inside(q.w, QuarterLow, QuarterHigh)) ||
               Exactly(q, 0.653282f, 0.270598f, 0.270598f, 0.653282f);
    case 5:
        return (Inside(q.x, -QuarterHigh, -QuarterLow) && q.y == 0 && q.z == 0 && Inside(q.w, QuarterLow, QuarterHigh)) ||
               Exactly(q, 0.653282f, -0.270598f, -0.270598f, 0.653282f);
    default:
        return false;
    }
}

float ColumnBehavior::KindHeight() const
{
    if (!owner || !transform)
        return 0.0f;
    const std::string& kind = owner->Name;
    const float scaleX = transform->scale.x;
    const bool big = scaleX == 10.0f;
    const bool small = scaleX == 5.0f;
    if (kind == "ColumnS" || kind == "ColumnW" || kind == "ColumnSL" || kind == "ColumnAS" || kind == "ColumnAG")
        return big ? 50.0f : small ? 25.0f : 0.0f;
    if (kind == "ColumnE")
        return big ? 160.0f : small ? 80.0f : 0.0f;
    if (kind == "ColumnEB")
        return big ? 220.0f : small ? 110.0f : 0.0f;
    if (kind == "ColumnSB")
        return big || small ? 50.0f : 0.0f;
    if (kind == "ColumnJP")
        return big || small ? 20.0f : 0.0f;
    if (kind == "ColumnC")
        return big ? 30.0f : small ? 15.0f : 0.0f;
    return 0.0f;
}

void ColumnBehavior::UpdateGeometry()
{
    if (!transform)
        return;
    // The object's position plus its parent's: the point the column stands on.
    glm::vec3 base = transform->position;
    if (owner && owner->Parent)
        if (auto* parent = static_cast<Transform*>(owner->Parent->has("Transform")))
            base += parent->position;
    meshPosition = base;
    wallPoint = base;
}

void ColumnBehavior::Deserialize(Serializer& reader)
{
    if (!reader.EnterChildren())
        return;
    do
    {
        std::string name;
        reader.GetElementName(name);
        if (name == "Blocked")
            reader.ReadBool(Blocked);
        else if (name == "ColumnNum")
            reader.ReadInt(ColumnNum);
        else if (name == "columnState")
            reader.ReadInt(columnState);
    } while (reader.Next());
    reader.Leave();
}

void ColumnBehavior::Serialize(Deserializer& writer)
{
    writer.BeginElement(TypeName);
    writer.BeginElement("Blocked");
    writer.WriteBool(Blocked);
    writer.EndElement();
    writer.BeginElement("ColumnNum");
    writer.WriteInt(ColumnNum);
    writer.EndElement();
    writer.BeginElement("columnState");
    writer.WriteInt(columnState);
    writer.EndElement();
    writer.EndElement();
}
