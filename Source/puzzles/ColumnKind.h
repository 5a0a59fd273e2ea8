#pragma once

#include <string>

/// The distances and the duration of one column move.
struct ColumnMove
{
    float scale = 0.0f;    // added to the Transform's y scale
    float position = 0.0f; // along the growth axis, for the Transform position
    float mesh = 0.0f;     // along the growth axis, for the drawn mesh
    float duration = 0.0f; // seconds
};

/// What a column's kind (its object's exact name) and its Transform's x scale fix: height, move
/// distances and duration, the mesh's down offset and its sounds. Only x scales 5 and 10 are known;
/// any other scale, and any other name, gives zeros.
class ColumnKind
{
public:
    /// The drawn height of the kind at the x scale.
    static float Height(const std::string& kind, float scaleX);
    /// One full move of the kind at the x scale; lowering "ColumnAS" and "ColumnAG" takes 3 s.
    static ColumnMove Move(const std::string& kind, float scaleX, bool grow);
    /// How far below the raised place the mesh of a lowered column is drawn.
    static float DownOffset(const std::string& kind, float scaleX);
    /// True for the kinds that play the standard move loop and hit.
    static bool UsesStandardSounds(const std::string& kind);
    /// The crystal column, which bounces laser beams.
    static bool IsCrystal(const std::string& kind) { return kind == "ColumnC"; }

    /// One ring-puzzle step is this share of a full move (distances and duration).
    static constexpr float PuzzleStep = 0.2f;
};
