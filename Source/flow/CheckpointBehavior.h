#pragma once

#include "objects/FieldTable.h"
#include "objects/PooledBehavior.h"

#include <glm/vec3.hpp>

/// A checkpoint: an object named "Checkpoint" whose touch gives the player its restart place and facing and,
/// when SaveGame is set, writes the save file. Its marker is shown only in editor mode.
class CheckpointBehavior : public PooledBehavior<CheckpointBehavior>
{
public:
    static constexpr const char* TypeName = "CheckpointBehavior";
    static void DeclareFields(FieldTable& fields) { fields.Bool("SaveGame", &CheckpointBehavior::SaveGame, false); }

    /// Joins the game logic, takes the facing from the rotation and hides the marker outside editor mode.
    void Init() override;

    /// The own position plus the parent's (rotations and scales of the parent play no part); also kept in
    /// respawnPoint.
    glm::vec3 GetRespawnPosition();
    /// The facing of a rotation (x, y, z, w): a quarter turn about -z faces +x, about +z faces -x, about +x
    /// faces +z; anything else faces -z.
    static glm::vec3 FacingOf(float x, float y, float z, float w);

    bool SaveGame = false;
    glm::vec3 respawnPoint{0.0f};
    glm::vec3 facing{0.0f};
};
