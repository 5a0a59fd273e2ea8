#pragma once

#include "objects/FieldTable.h"
#include "objects/PooledBehavior.h"

#include <glm/vec3.hpp>

/// The end of an area, on an object named "Level_Transition": when the player takes it, the point fires the
/// area's closing trigger and, 2.35 s later, announces the transition with the next area's fog and sun.
/// Its marker is shown only in editor mode.
class LevelTransitionPointBehavior : public PooledBehavior<LevelTransitionPointBehavior>
{
public:
    static constexpr const char* TypeName = "LevelTransitionPointBehavior";
    static constexpr float AnnounceSeconds = 2.35f;

    static void DeclareFields(FieldTable& fields)
    {
        fields.Vec3("NewPosition", &LevelTransitionPointBehavior::NewPosition, glm::vec3(0.0f));
        // A point whose file leaves these out fires no column and keeps the usual fog distances.
        fields.Int("ColumnID", &LevelTransitionPointBehavior::ColumnID, -1);
        fields.Float("FogMaxNew", &LevelTransitionPointBehavior::FogMaxNew, 600.0f);
        fields.Float("FogMinNew", &LevelTransitionPointBehavior::FogMinNew, 10.0f);
        fields.Vec3("FogColorNew", &LevelTransitionPointBehavior::FogColorNew, glm::vec3(0.0f));
        fields.Vec3("SunColorNew", &LevelTransitionPointBehavior::SunColorNew, glm::vec3(0.0f));
        fields.Vec3("SunDirectionNew", &LevelTransitionPointBehavior::SunDirectionNew, glm::vec3(0.0f));
    }

    /// Joins the game logic, takes the facing from the rotation as a checkpoint does, hides the marker outside
    /// editor mode and disarms.
    void Init() override;
    /// Counts the armed point down to "PlayerLevelTransition".
    void Update(float dt) override;
    /// The player takes the transition: "TriggerActivate" {ID: ColumnID, EventType: 0}, then the countdown.
    /// Nothing while already armed.
    void SendTriggerActivate();

    bool armed = false;
    float timer = 0.0f;
    glm::vec3 NewPosition{0.0f};
    glm::vec3 facing{0.0f, 0.0f, -1.0f};
    int ColumnID = -1;
    float FogMaxNew = 600.0f;
    float FogMinNew = 10.0f;
    glm::vec3 FogColorNew{0.0f};
    glm::vec3 SunColorNew{0.0f};
    glm::vec3 SunDirectionNew{0.0f};

    /// Sends "PlayerLevelTransition" with the atmosphere the transition fade goes to.
    static void AnnounceTransition(float fogMax, float fogMin, const glm::vec3& fogColor, const glm::vec3& sunColor,
                                   const glm::vec3& sunDirection);
};
