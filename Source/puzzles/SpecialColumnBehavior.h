#pragma once

#include "objects/PooledBehavior.h"

class AudioCmp;
class ColumnBehavior;
class Sound;

/// Reports shots on its column through "SpecialColumnActivate" {"ID", "State", "Family"} and plays a
/// first-shot sound; the lights-out grid and the lamp paths listen.
class SpecialColumnBehavior : public PooledBehavior<SpecialColumnBehavior>
{
public:
    static constexpr const char* TypeName = "SpecialColumnBehavior";

    /// Clears the first-shot flags and reportEveryShot, finds the column and the first-shot sounds.
    void Init() override;
    /// "ID" in the level file.
    static void DeclareFields(FieldTable& fields) { fields.Int("ID", &SpecialColumnBehavior::ID, 0); }

    /// Sends "SpecialColumnActivate" with this column's ID and Family and the state (0 raise, 1 lower).
    void Activate(int state);
    /// The report of a raising shot, made before the shot raises the column: once (or every time with
    /// reportEveryShot) while the column is down or sinking. True when it reported.
    bool ReportRaisingShot();
    /// The same for a lowering shot, while the column is up or rising.
    bool ReportLoweringShot();

    bool firstGrowReported = false;
    bool firstShrinkReported = false;
    ColumnBehavior* column = nullptr;
    AudioCmp* audio = nullptr;
    Sound* shrinkFirstSound = nullptr;
    Sound* growFirstSound = nullptr;
    bool reportEveryShot = false;
    int ID = 0;
    int Family = 0;
};
