#include "puzzles/ColumnBehavior.h"

#include "objects/Transform.h"

namespace
{
bool Inside(float v, float low, float high) { return v >= low && v <= high; }
constexpr float QuarterLow = 0.607107f, QuarterHigh = 0.807107f;
}

bool ColumnBehavior::HasOrientation(int code) const
{
    if (!transform)
        return false;
    const glm::quat& q = transform->rotation;
    const bool quarterW = Inside(q.w, QuarterLow, QuarterHigh);
    switch (code)
    {
    case 0:
        return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1;
    case 1:
        return q.x == 1 && q.y == 0 && q.z == 0 && q.w == 0;
    case 2:
        return q.x == 0 && q.y == 0 && Inside(q.z, -QuarterHigh, -QuarterLow) && quarterW;
    case 3:
        return q.x == 0 && q.y == 0 && Inside(q.z, QuarterLow, QuarterHigh) && quarterW;
    case 4:
        return Inside(q.x, QuarterLow, QuarterHigh) && q.y == 0 && q.z == 0 && quarterW;
    case 5:
        return Inside(q.x, -QuarterHigh, -QuarterLow) && q.y == 0 && q.z == 0 && quarterW;
    default:
        return false;
    }
}
