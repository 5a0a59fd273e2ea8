#pragma once

#include "core/EventParam.h"
#include "objects/FieldTable.h"
#include "objects/PooledBehavior.h"
#include "player/PlayerShooting.h"

#include <glm/vec3.hpp>

#include <array>
#include <list>
#include <string>

class Camera;
struct CheckpointFile;
class CollisionCmp;
class EventHandler;
class GameObject;
class PhysicsCmp;
class Transform;
struct CollisionResult;

/// The first-person controller on "Player": walking, braking, jumping and falling at per-frame speeds, the camera
/// on the player's eye with mouse and pad look, death on lava or when crushed, and restarts at the respawn point.
/// The speeds are steps of one 60 Hz frame; the physics step scales the resulting velocity by its own time step.
class PlayerBehavior : public PooledBehavior<PlayerBehavior>
{
public:
    static constexpr const char* TypeName = "PlayerBehavior";
    /// The shot beam settings, in file order.
    static void DeclareFields(FieldTable& fields)
    {
        fields.Float("ShootThickness", &PlayerBehavior::ShootThickness, 0.5f);
        fields.Float("ShootMaxDev", &PlayerBehavior::ShootMaxDev, 1.0f);
        fields.Float("ShootFreq", &PlayerBehavior::ShootFreq, 1.0f);
        fields.Float("ShootOffsetInc", &PlayerBehavior::ShootOffsetInc, 1.0f);
        fields.Float("ShootRangeLen", &PlayerBehavior::ShootRangeLen, 10.0f);
        fields.Int("ShootRayNum", &PlayerBehavior::ShootRayNum, 3);
        fields.Int("ShootType", &PlayerBehavior::ShootType, 0);
    }

    enum PlayerState
    {
        Dead = 0,
        Playing = 1,
        Frozen = 3,
        Loading = 5
    };

    PlayerBehavior();
    /// Drops the four event subscriptions.
    ~PlayerBehavior() override;

    void Init() override;
    /// Leaves the game logic and drops the subscriptions, so a player of an unloaded level hears no more events.
    void Terminate() override;
    void Update(float dt) override;

    /// The one handler of "LoadingFinished", "ShowLoadingScreen", "RestartPlayerPosition" and "WindActivate".
    void HandleEvent(const std::string& eventName, EventParams& params);
    /// A key speed of at least 100 either way.
    bool IsMovingFast() const;
    /// Carries the player to the closing area: saves there, freezes and announces the transition.
    void StartFinalTransition();

    /// Seconds after a transition during which no other one is taken.
    static constexpr float TransitionCooldownSeconds = 10.0f;

    // Steps of Update, in its order.
    void RestartAtRespawn();
    void CheckDeath();
    void OnCheckpoint();
    /// Takes a touched level transition: save, arm the point, freeze, hide the hand, fade the ambience.
    void CheckLevelTransition(float dt);
    /// Starts the ending on touching "GameEnd": freezes the player for good and hides the hand.
    void CheckGameEnd();
    void CheckGroundAndJump();
    void StopAgainstWalls();
    void UpdateWalk();
    void HoldOnSlope();
    void UpdateCamera(float dt);
    void ApplyVelocity();

    int state = Loading;
    Transform* transform = nullptr;
    PhysicsCmp* physics = nullptr;
    CollisionCmp* collision = nullptr;
    Camera* camera = nullptr;
    glm::vec3 respawnPosition{0.0f};
    glm::vec3 respawnDirection{0.0f, 0.0f, 1.0f};
    float forwardSpeed = 0.0f;
    float strafeSpeed = 0.0f;
    glm::vec3 forwardDirection{0.0f};
    glm::vec3 rightDirection{0.0f};
    glm::vec3 forwardMoveDirection{0.0f};
    glm::vec3 strafeMoveDirection{0.0f};
    bool refreshMoveDirections = true;
    bool restartPending = false;
    bool inAir = false;
    bool grounded = false;
    unsigned int airFrames = 0;
    bool resetAirFrames = false;
    bool tilted = false;
    bool tiltedLastFrame = false;
    bool sinking = false;
    int moveState = 0;
    int jumpState = 0;
    bool walking = false;
    std::array<glm::vec3, 3> positionHistory{};
    glm::vec3 previousPosition{0.0f};
    bool heldWhileLoading = false;  // a frame of the loading screen has passed: its physics step is undone
    int windCount = 0;
    glm::vec3 windVelocity{0.0f};
    bool handBusy = false;
    /// A level transition is taken only while this is below 0; it starts there so the first one is taken.
    float transitionCooldown = -1.0f;

    // Shot beam settings, read and written for the shooting rules.
    float ShootThickness = 0.5f;
    float ShootMaxDev = 1.0f;
    float ShootFreq = 1.0f;
    float ShootOffsetInc = 1.0f;
    float ShootRangeLen = 10.0f;
    int ShootRayNum = 3;
    int ShootType = 0;
    /// Clicks, aim, crosshair and shot beams.
    PlayerShooting shooting;

    /// Each of these is tried in order for the ground the player stands on.
    static const std::array<const char*, 19>& GroundNames();
    /// Each of these crushes the player when it presses from above.
    static const std::array<const char*, 17>& CrusherNames();

private:
    void ResetFields();
    /// Dead: the event is sent for the death fade, which answers with the restart.
    void Die(const char* eventName);
    /// Takes position, facing and atmosphere from the save file (continue game).
    void ContinueFromSave();
    /// Writes the save file for the checkpoint just touched.
    void SaveAtCheckpoint();
    /// Writes the record unless the file already holds it (a touched checkpoint asks every frame).
    void WriteSave(const CheckpointFile& save);
    /// Speeds, body and state: the player stands still until the transition's restart.
    void Freeze();
    void HoldStillWhileLoading();
    /// The hand leaves the view and makes no shot beams.
    void HideHand();
    /// Turns the view by the pad's right stick, within the camera's pitch limit.
    void PadLook(float dt);
    void Subscribe();
    void Unsubscribe();
    /// The first resolving contact with an object of that name whose normal is floor-like (up > 0) or
    /// ceiling-like (up < 0); null when none.
    CollisionResult* FlatContactWith(const char* name, bool floorLike) const;
    void ApplyGroundForce();
    void Jump();
    void WalkOnGround(int strafeAxis, int forwardAxis);
    void DriftInAir(int strafeAxis, int forwardAxis);
    void UpdateSounds();
    void RecordPosition();
    void FaceForward();
    void UpdateMoveDirections(int strafeAxis, int forwardAxis);
    void ApplyWind();
    void DebugKeys();

    std::array<EventHandler*, 4> handlers{};
    /// This frame's time in 60 Hz frames, which the key speeds step by.
    float frameSteps = 1.0f;
    int strafeAxisThisFrame = 0;
    int forwardAxisThisFrame = 0;
    std::string lastSave;
};
