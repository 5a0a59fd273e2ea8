/*
 * Maps a column's exact, case-sensitive name and its x scale to fixed distances, times and sound
 * use. The functions hold no state: each one first sorts the name into a group, then picks a
 * number, often through ByScale. A new kind has to be added to each function separately, or it
 * falls through to zeros and no standard sounds.
 */
#include "puzzles/ColumnKind.h"

namespace
{
bool IsPlainKind(const std::string& kind)
{
    return kind == "ColumnS" || kind == "ColumnW" || kind == "ColumnSL";
}

bool IsAutomaticKind(const std::string& kind) { return kind == "ColumnAS" || kind == "ColumnAG"; }

/// big at x scale 10, small at 5, 0 otherwise.
float ByScale(float scaleX, float big, float small)
{
    // The comparison is exact, so a scale of 9.99 yields 0 and not the nearest known value.
    if (scaleX == 10.0f)
        return big;
    if (scaleX == 5.0f)
        return small;
    return 0.0f;
}

bool KnownScale(float scaleX) { return scaleX == 10.0f || scaleX == 5.0f; }
}

float ColumnKind::Height(const std::string& kind, float scaleX)
{
    if (IsPlainKind(kind) || IsAutomaticKind(kind))
        return ByScale(scaleX, 50.0f, 25.0f);
    if (kind == "ColumnE")
        return ByScale(scaleX, 160.0f, 80.0f);
    if (kind == "ColumnEB")
        return ByScale(scaleX, 220.0f, 110.0f);
    if (kind == "ColumnSB")
        return KnownScale(scaleX) ? 50.0f : 0.0f;
    if (kind == "ColumnJP")
        return KnownScale(scaleX) ? 20.0f : 0.0f;
    if (IsCrystal(kind))
        return ByScale(scaleX, 30.0f, 15.0f);
    return 0.0f;
}

ColumnMove ColumnKind::Move(const std::string& kind, float scaleX, bool grow)
{
    if (IsPlainKind(kind) || IsAutomaticKind(kind))
    {
        // Only lowering an automatic column takes 3 seconds; raising it takes the same 2.35 as a
        // plain one.
        const float duration = IsAutomaticKind(kind) && !grow ? 3.0f : 2.35f;
        return {ByScale(scaleX, 40.0f, 20.0f), ByScale(scaleX, 60.0f, 30.0f), ByScale(scaleX, 100.0f, 50.0f), duration};
    }
    // From here to "ColumnJP" the scale is ignored, so these moves are the same at x scale 5 and
    // 10. Their mesh speed is about 42.5 units a second, like a plain column at scale 10: 100 /
    // 2.35 and 40 / 0.94.
    if (kind == "ColumnE")
        return {150.0f, 170.0f, 319.66666f, 7.52f};
    if (kind == "ColumnEB")
        return {210.0f, 230.0f, 439.66666f, 10.34f};
    if (kind == "ColumnSB")
        return {45.0f, 55.0f, 100.0f, 2.35f};
    if (kind == "ColumnJP")
        return {10.0f, 30.0f, 40.0f, 0.94f};
    if (IsCrystal(kind))
        return {ByScale(scaleX, 20.0f, 10.0f), ByScale(scaleX, 40.0f, 20.0f), ByScale(scaleX, 60.0f, 30.0f), 3.525f};
    return {};
}

float ColumnKind::DownOffset(const std::string& kind, float scaleX)
{
    if (IsPlainKind(kind) || IsAutomaticKind(kind))
        return ByScale(scaleX, 40.0f, 20.0f);
    // At x scale 10 this is 40 + 110 = 150, the same as the scale distance in Move.
    if (kind == "ColumnE")
        return ByScale(scaleX, 40.0f, 20.0f) + 110.0f;
    if (kind == "ColumnEB")
        return ByScale(scaleX, 40.0f, 20.0f) + 170.0f;
    if (IsCrystal(kind))
        return ByScale(scaleX, 20.0f, 10.0f);
    if (kind == "ColumnSB")
        return 45.0f;
    if (kind == "ColumnJP")
        return 10.0f;
    return 0.0f;
}

bool ColumnKind::UsesStandardSounds(const std::string& kind)
{
    return IsPlainKind(kind) || IsAutomaticKind(kind) || kind == "ColumnE" || kind == "ColumnEB" ||
           kind == "ColumnSB" || kind == "ColumnJP";
}
