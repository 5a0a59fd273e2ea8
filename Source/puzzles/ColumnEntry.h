#pragma once

class ColumnBehavior;
class GameObject;
class PuzzleSpecialColumnBehavior;
class SpecialColumnBehavior;

/// One column of a puzzle container: the child object and the column components it carries (null when absent).
struct ColumnEntry
{
    GameObject* object = nullptr;
    ColumnBehavior* column = nullptr;
    SpecialColumnBehavior* special = nullptr;
    PuzzleSpecialColumnBehavior* puzzleSpecial = nullptr;
};
