/*
 * Runs the player once a frame: events set flags and the state, and Update acts on them in a fixed
 * order. Restart and contact checks come first, then ground and jump, which decide inAir and so
 * whether the walk accelerates or drifts. The camera turns next, and ApplyVelocity combines its
 * direction with the walk speeds into the velocity of PhysicsCmp, which does the moving.
 * Checkpoints and transitions share the respawn fields and WriteSave; death, transitions and
 * endings act through the state.
 */
#include "player/PlayerBehavior.h"

#include "core/CheckpointFile.h"
#include "core/ConfigFile.h"
#include "core/Engine.h"
#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "core/InputManager.h"
#include "core/KeyCodes.h"
#include "core/TextFile.h"
#include "core/VectorHelpers.h"
#include "flow/CheckpointBehavior.h"
#include "environment/SkyboxBehavior.h"
#include "flow/DieFade.h"
#include "flow/GameEndBehavior.h"
#include "flow/LevelTransitionPointBehavior.h"
#include "flow/PauseMenuBehavior.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/CollisionCmp.h"
#include "physics/CollisionResult.h"
#include "physics/IShape.h"
#include "physics/PhysicsCmp.h"
#include "platform/MessageBox.h"
#include "player/HandBehavior.h"
#include "player/ObjectSounds.h"
#include "player/PlayerControls.h"
#include "puzzles/ColumnBehavior.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace
{
// The index matches the handlers array, and Subscribe and Unsubscribe both loop to 4, so a new
// event needs all of these changed together.
constexpr const char* HandledEvents[4] = {"LoadingFinished", "ShowLoadingScreen", "RestartPlayerPosition",
                                          "WindActivate"};

constexpr float TopSpeed = 200.0f;
// Steps are per 60 Hz frame: from rest, 40 frames of 5 reach the top speed of 200.
constexpr float GroundGain = 5.0f;
constexpr float ReversalGain = 20.0f;
constexpr float ReversalBelow = 15.0f;
constexpr float BrakeStep = 15.0f;
constexpr float SnapToRest = 5.0f;
constexpr float AirGain = 4.0f;
constexpr float SpeedToVelocity = 0.35f;
// Equals the top speed times SpeedToVelocity, 200 * 0.35 = 70, so the cap matters mainly when both
// axes are in use.
constexpr float MaxHorizontalVelocity = 70.0f;
constexpr float JumpVelocity = 75.0f;
constexpr float GroundLift = 200.0f;
constexpr float SlopeLift = 400.0f;
constexpr float SinkingVelocity = -100.0f;
constexpr float EyeHeight = 10.0f;
constexpr unsigned int LongFallFrames = 5;
constexpr float FallingWindVolume = 4.0f;

constexpr const char* FootstepsSound = "player_footsteps.mp3";
constexpr const char* FallingAirSound = "player_falling_air_sound.wav";
constexpr const char* LandingSound = "player_fall.mp3";
constexpr const char* JumpSound = "player_jump.mp3";
constexpr const char* DebugMusicCue = "lvl_05_01_intro.mp3";

// Expects the normal pointing from the other object to the player. With a unit normal leaning
// along one axis, 0.4 allows a slope of about 23 degrees.
bool FloorLike(const glm::vec4& n)
{
    return std::fabs(n.x) < 0.4f && std::fabs(n.z) < 0.4f && n.y > 0.6f;
}

bool CeilingLike(const glm::vec4& n)
{
    return std::fabs(n.x) < 0.4f && std::fabs(n.z) < 0.4f && n.y < -0.6f;
}

/// The object of a contact that is not the player's.
GameObject* OtherObject(const CollisionResult* contact, const GameObject* self)
{
    return contact->objectA == self ? contact->objectB : contact->objectA;
}

/// The contact normal seen from the player: pointing from the other object towards the player.
glm::vec4 NormalTowards(const CollisionResult* contact, const GameObject* self)
{
    return contact->objectA == self ? contact->normal : -contact->normal;
}

bool ColumnIsShrinking(GameObject* object)
{
    auto* column = object ? object->Get<ColumnBehavior>() : nullptr;
    return column && column->shrinking;
}

/// Speed gained towards +200 in one frame on the ground; a speed going the other way turns around faster.
float AccelerateUp(float speed, float frames)
{
    // The limit is tested before the step, so 198 becomes 203 for one frame and 200 in the next;
    // ApplyVelocity caps the resulting velocity anyway.
    if (speed >= TopSpeed)
        return TopSpeed;
    // Turning round from -100 gains 20 a frame: -80, -60, -40, -20, 0, and then the normal gain of
    // 5 takes over.
    return speed < -ReversalBelow ? speed + ReversalGain * frames : speed + GroundGain * frames;
}

float AccelerateDown(float speed, float frames)
{
    if (speed <= -TopSpeed)
        return -TopSpeed;
    return speed > ReversalBelow ? speed - ReversalGain * frames : speed - GroundGain * frames;
}

// The max and min stop the speed at zero instead of letting it change sign. From 200, 13 frames
// leave 5, which is not below the snap limit, and the 14th gives 0.
float Brake(float speed, float frames)
{
    if (speed > 0.0f)
        speed = std::max(0.0f, speed - BrakeStep * frames);
    else if (speed < 0.0f)
        speed = std::min(0.0f, speed + BrakeStep * frames);
    return std::fabs(speed) < SnapToRest ? 0.0f : speed;
}

float GroundStep(float speed, int axis, float frames)
{
    if (axis > 0)
        return AccelerateUp(speed, frames);
    if (axis < 0)
        return AccelerateDown(speed, frames);
    return Brake(speed, frames);
}

// With no key held the speed is kept, as there is no braking in the air; StopAgainstWalls is what
// ends a drift early.
float AirStep(float speed, int axis, float frames)
{
    if (axis > 0 && speed < TopSpeed)
        return speed + AirGain * frames;
    if (axis < 0 && speed > -TopSpeed)
        return speed - AirGain * frames;
    return speed;
}

/// The frame time in 60 Hz frames: the speed steps are those of one such frame. A frame of exactly 1/60 s,
/// or none measured yet, is one frame.
float SixtiethsIn(float dt)
{
    // Written as a negated comparison so that NaN is caught together with zero and negative times.
    if (!(dt > 0.0f) || !std::isfinite(dt))
        return 1.0f;
    const float frames = dt * 60.0f;
    // A 30 Hz frame gives 2, so a ground step adds 10. Times within rounding of 1/60 s give
    // exactly 1, which leaves the step constants unchanged.
    return std::fabs(frames - 1.0f) < 1e-4f ? 1.0f : frames;
}

/// The rotation about the world up axis that turns local +z onto the flat direction; null-safe for a zero
/// direction, which the caller skips.
glm::quat YawTowards(const glm::vec3& flatDirection)
{
    // A quaternion holds half the angle. For direction (1, 0, 0) the yaw is 90 degrees, the half
    // 45, and the result about (0.707, 0, 0.707, 0) in w, x, y, z order, which turns +z onto +x.
    const float half = 0.5f * std::atan2(flatDirection.x, flatDirection.z);
    return glm::quat(std::cos(half), 0.0f, std::sin(half), 0.0f);
}

bool Finite(const glm::vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}

PlayerBehavior::PlayerBehavior() = default;

PlayerBehavior::~PlayerBehavior()
{
    // Repeats the work of Terminate for a player destroyed without it; the handlers are null after
    // the first pass, so a second one does nothing.
    Unsubscribe();
}

const std::array<const char*, 19>& PlayerBehavior::GroundNames()
{
    // Objects the player can stand on. The order matters: CheckGroundAndJump stops at the first
    // name with a floor-like contact, and that contact decides tilted and sinking.
    static const std::array<const char*, 19> names = {
        "Floor", "ColumnS", "ColumnAS", "ColumnC", "ColumnM", "ColumnE", "ColumnEB", "ColumnSB", "ColumnJP",
        "AxeColumnHolder", "LRS", "LES", "LED", "LRD", "BridgeBorderUp", "Window", "Fence", "TowerBalcony",
        "BridgeInsideBorder3"};
    return names;
}

const std::array<const char*, 17>& PlayerBehavior::CrusherNames()
{
    // The ground names without "AxeColumnHolder" and "LES": those two can be stood on, but their
    // undersides do not crush.
    static const std::array<const char*, 17> names = {
        "Floor", "ColumnS", "ColumnAS", "ColumnSB", "ColumnJP", "ColumnC", "ColumnM", "ColumnE", "ColumnEB",
        "LRS", "LED", "LRD", "BridgeBorderUp", "Window", "Fence", "TowerBalcony", "BridgeInsideBorder3"};
    return names;
}

void PlayerBehavior::Init()
{
    Behavior::Init();
    transform = owner->Get<Transform>();
    physics = static_cast<PhysicsCmp*>(owner->has("PhysicsCmp"));
    collision = static_cast<CollisionCmp*>(owner->has("CollisionCmp"));
    camera = GraphicsManager::Get() ? &GraphicsManager::Get()->GetCurrentCamera() : nullptr;
    // Must precede the branches below, which fill the respawn and previous positions that this
    // clears.
    ResetFields();
    shooting.Init(this);

    Engine* engine = Engine::Get();
    const glm::vec3 position = transform ? transform->position : glm::vec3(0.0f);
    CheckpointFile saved;
    const bool continuing = engine && engine->continueSavedGame;
    // Reading the file here is a test: ContinueFromSave runs once it has proved readable and then
    // loads the values itself.
    if (continuing && saved.Read(GetSavePath()))
        ContinueFromSave();
    else
    {
        if (continuing)
        {
            // A save that vanished or broke after the menu offered it: a new game, said once.
            engine->continueSavedGame = false;
            ShowMessageBox("Continue", "The saved game could not be read; a new game starts.",
                           MessageBoxIcon::Warning);
        }
        respawnPosition = position;
        respawnDirection = glm::vec3(0.0f, 0.0f, 1.0f);
        if (camera && !camera->editorMode)
            camera->SetPositionAndTarget(position, position + glm::vec3(1.0f, 0.0f, 0.0f));
        if (GraphicsManager::Get())
        {
            GraphicsManager::Get()->fog.sunColor = glm::vec3(0.6f, 0.9f, 1.0f);
            GraphicsManager::Get()->fog.fogColor = glm::vec3(0.42f, 0.63f, 0.75f);
        }
    }
    Subscribe();
}

// Requires a live Engine, which it uses without a check; Init calls it after testing the pointer.
void PlayerBehavior::ContinueFromSave()
{
    glm::vec3 position(0.0f), direction(0.0f), fogColor(0.0f), sunColor(0.0f), sunDirection(0.0f);
    float fogMax = 0.0f, fogMin = 0.0f;
    ReadSaveFile(position, direction, fogMax, fogMin, fogColor, sunColor, sunDirection);
    if (transform)
        transform->position = position;
    previousPosition = position;
    respawnPosition = position;
    respawnDirection = direction;
    if (GraphicsManager* graphics = GraphicsManager::Get())
    {
        graphics->fog.maxFogDistance = fogMax;
        graphics->fog.minFogDistance = fogMin;
        graphics->fog.fogColor = glm::clamp(fogColor, glm::vec3(0.0f), glm::vec3(1.0f));
        graphics->fog.sunColor = glm::clamp(sunColor, glm::vec3(0.0f), glm::vec3(1.0f));
        graphics->fog.sunDirection = sunDirection;
    }
    Engine* engine = Engine::Get();
    if (camera && !camera->editorMode)
        camera->SetPositionAndTarget(position, position + direction);
    // Clearing the request keeps a later Init from loading the save again.
    engine->continueSavedGame = false;
}

void PlayerBehavior::ResetFields()
{
    // The state is carried through the reset, so an Init during loading leaves the player held in
    // Loading until "LoadingFinished" arrives.
    const int keptState = state;
    respawnPosition = glm::vec3(0.0f);
    respawnDirection = glm::vec3(0.0f, 0.0f, 1.0f);
    forwardSpeed = strafeSpeed = 0.0f;
    forwardDirection = rightDirection = forwardMoveDirection = strafeMoveDirection = glm::vec3(0.0f);
    restartPending = false;
    inAir = grounded = false;
    airFrames = 0;
    resetAirFrames = false;
    tilted = tiltedLastFrame = sinking = false;
    moveState = jumpState = 0;
    walking = false;
    positionHistory.fill(glm::vec3(0.0f));
    previousPosition = glm::vec3(0.0f);
    windCount = 0;
    windVelocity = glm::vec3(0.0f);
    handBusy = false;
    // Any value below zero means that a transition may happen at once.
    transitionCooldown = -1.0f;
    // Makes the first ApplyVelocity take its directions from the camera even if no key or look
    // input has come yet.
    refreshMoveDirections = true;
    state = keptState;
}

void PlayerBehavior::Subscribe()
{
    EventManager* events = EventManager::Get();
    // A set first handler means that all four are registered, so a second Init does not subscribe
    // twice.
    if (!events || handlers[0])
        return;
    for (int i = 0; i < 4; ++i)
    {
        handlers[i] = new EventHandlerType<PlayerBehavior>(this, &PlayerBehavior::HandleEvent);
        events->Register(HandledEvents[i], handlers[i]);
    }
}

void PlayerBehavior::Unsubscribe()
{
    EventManager* events = EventManager::Get();
    for (int i = 0; i < 4; ++i)
    {
        // The event may be gone already, hence the HasEvent test. The pointer is dropped in either
        // case so that it cannot be handed back twice.
        if (handlers[i] && events && events->HasEvent(HandledEvents[i]))
            events->GetEvent(HandledEvents[i]).Unregister(handlers[i]);
        handlers[i] = nullptr;
    }
}

void PlayerBehavior::Terminate()
{
    Unsubscribe();
    Behavior::Terminate();
}

// Records what happened and leaves the work to Update, so an event sent in the middle of a frame
// does not move the player between two of its steps.
void PlayerBehavior::HandleEvent(const std::string& eventName, EventParams& params)
{
    if (eventName == "RestartPlayerPosition")
        restartPending = true;
    else if (eventName == "WindActivate")
    {
        ++windCount;
        auto found = params.find("vel");
        if (found != params.end())
        {
            const glm::vec3 velocity(found->second.vectorValue[0], found->second.vectorValue[1],
                                     found->second.vectorValue[2]);
            // Compares the squared length, so a velocity must exceed 0.1 to be stored. A weaker
            // one still raises windCount.
            if (glm::dot(velocity, velocity) > 0.01f)
                windVelocity = velocity;
        }
    }
    else if (eventName == "LoadingFinished")
        state = Playing;
    else if (eventName == "ShowLoadingScreen")
        state = Loading;
}

// Looks at each axis alone, at half the top speed: 90 forward with 90 sideways is not fast, while
// 100 on one axis is.
bool PlayerBehavior::IsMovingFast() const
{
    return std::fabs(forwardSpeed) >= 100.0f || std::fabs(strafeSpeed) >= 100.0f;
}

void PlayerBehavior::Update(float dt)
{
    frameSteps = SixtiethsIn(dt);
    if (state == Loading)
    {
        HoldStillWhileLoading();
        return;
    }
    // Ends the run of held frames, so the first frame of a later loading screen does not undo a
    // step taken while playing.
    heldWhileLoading = false;
    // Copied first because RestartAtRespawn clears restartPending, and the contact checks below
    // still need to know.
    const bool restarted = restartPending;
    if (restarted)
        RestartAtRespawn();
    // CheckGroundAndJump leaves airFrames readable for the rest of the landing frame; it is zeroed
    // here, one Update later.
    if (resetAirFrames)
    {
        airFrames = 0;
        resetAirFrames = false;
    }
    shooting.LayoutCrosshairUntilFound();
    // The contacts of this frame were found before the restart moved the player: the lava it died in
    // would kill it again at the respawn point.
    if (!restarted)
    {
        CheckDeath();
        OnCheckpoint();
    }
    CheckLevelTransition(dt);
    CheckGameEnd();
    // Has to run before UpdateWalk, which picks ground or air movement by the inAir set here. A
    // jump counts as air in the same frame.
    CheckGroundAndJump();
    UpdateWalk();
    shooting.UpdateAimAndClicks();
    DebugKeys();
    // Has to run before ApplyVelocity, so that facing and movement use this frame's view
    // direction.
    UpdateCamera(dt);
    ApplyVelocity();
    // Switched on again each frame, so other code can turn the player's collision response off
    // only until the next Update that gets this far.
    if (collision)
        collision->ResolveCollision = true;
    if (transform)
        previousPosition = transform->position;
    refreshMoveDirections = false;
    shooting.EndOfUpdate();
    // Comes after ApplyVelocity, which assigns x and z and would overwrite an earlier push.
    ApplyWind();
}

void PlayerBehavior::HoldStillWhileLoading()
{
    if (!physics)
        return;
    physics->velocity = glm::vec3(0.0f);
    // A zero velocity alone still lets each physics step's gravity carry the player down by a step's fall,
    // which on a slow machine's long frames is over a unit a frame: while the loader brings the level in over
    // many frames, the player would sink through the place its floor is not loaded in yet. The last step is
    // undone when nothing but the step moved the player (a collision's push or a placement stays).
    if (transform && heldWhileLoading && transform->position == physics->position)
        transform->position = physics->previousPosition;
    // From the next held frame on, the last physics step is known to have been taken while held
    // and may be undone.
    heldWhileLoading = true;
}

void PlayerBehavior::RestartAtRespawn()
{
    if (camera)
        camera->SetPositionAndTarget(respawnPosition, respawnPosition + respawnDirection);
    if (transform)
        transform->position = respawnPosition;
    previousPosition = respawnPosition;
    if (physics)
    {
        // The body integrates from its own copy of the position, so it moves with the Transform.
        physics->position = respawnPosition;
        physics->velocity = physics->measuredVelocity = physics->acceleration = glm::vec3(0.0f);
    }
    restartPending = false;
    forwardSpeed = strafeSpeed = 0.0f;
    // Also ends Dead and Frozen: this is how the player comes back after a death or arrives at a
    // transition's new position.
    state = Playing;
}

CollisionResult* PlayerBehavior::FlatContactWith(const char* name, bool floorLike) const
{
    std::list<CollisionResult*> contacts;
    if (!collision || !collision->GetCollisionsWith(name, contacts))
        return nullptr;
    // Contacts with other normals are skipped, not taken as a failure, so touching the side of a
    // column and its top together still finds the top.
    for (CollisionResult* contact : contacts)
    {
        const glm::vec4 normal = NormalTowards(contact, owner);
        if (floorLike ? FloorLike(normal) : CeilingLike(normal))
            return contact;
    }
    return nullptr;
}

void PlayerBehavior::CheckDeath()
{
    if (!collision)
        return;
    // Lava kills in the air as well as on the ground. The state test keeps the death event from
    // being sent again while the contact lasts.
    if (state != Dead && collision->FindCollisionWith("Lava"))
        Die("PlayerDied");
    // inAir still holds the previous Update's result. Crushing needs the player to have been on
    // the ground, so hitting a ceiling during a jump does no harm.
    if (inAir || state == Dead)
        return;
    for (const char* name : CrusherNames())
        if (FlatContactWith(name, false))
        {
            Die("PlayerDiedFast");
            return;
        }
}

void PlayerBehavior::Die(const char* eventName)
{
    state = Dead;
    if (EventManager::Get())
        EventManager::Get()->Send(eventName);
    // The death fade sends the restart when its screen is black; a level without one restarts at once.
    Factory* factory = Factory::Get();
    GameObject* fade = factory ? factory->FindGameObjectByName("DieFade") : nullptr;
    if (!fade || !fade->Get<DieFade>())
        restartPending = true;
}

void PlayerBehavior::OnCheckpoint()
{
    if (!collision)
        return;
    CollisionResult* contact = collision->FindCollisionWith("Checkpoint");
    if (!contact)
        return;
    GameObject* other = OtherObject(contact, owner);
    auto* checkpoint = other ? other->Get<CheckpointBehavior>() : nullptr;
    if (!checkpoint)
        return;
    // The respawn point moves with every checkpoint touched; SaveGame decides whether it also
    // reaches the file.
    respawnPosition = checkpoint->GetRespawnPosition();
    respawnDirection = checkpoint->facing;
    if (checkpoint->SaveGame)
        SaveAtCheckpoint();
}

void PlayerBehavior::SaveAtCheckpoint()
{
    CheckpointFile save;
    save.position = respawnPosition;
    save.lookDirection = respawnDirection;
    if (GraphicsManager* graphics = GraphicsManager::Get())
    {
        const FogSettings& fog = graphics->fog;
        save.fogMaxDistance = fog.maxFogDistance;
        save.fogMinDistance = fog.minFogDistance;
        save.fogColor = fog.fogColor;
        save.sunColor = fog.sunColor;
        save.sunDirection = fog.sunDirection;
    }
    WriteSave(save);
}

void PlayerBehavior::WriteSave(const CheckpointFile& save)
{
    // Standing on the checkpoint touches it every frame; the file is rewritten only when its content changes.
    const std::string content = save.Format();
    // The text comparison comes first because it costs no disk access. The file is compared next,
    // for a session whose lastSave does not match it yet.
    if (content == lastSave)
        return;
    CheckpointFile onDisk;
    const std::string path = GetSavePath();
    if (onDisk.Read(path) && onDisk.Format() == content)
    {
        lastSave = content;
        return;
    }
    // The settings file usually made the folder already; a first run that saves before it must not lose the save.
    std::error_code error;
    // The error_code form reports failure without throwing, and the result is ignored because
    // Write tells whether saving worked.
    std::filesystem::create_directories(TextFile::FolderOf(path), error);
    // lastSave changes after a successful write, so a failed one is tried again on the next call.
    if (save.Write(path))
        lastSave = content;
}

void PlayerBehavior::CheckLevelTransition(float dt)
{
    CollisionResult* contact = collision ? collision->FindCollisionWith("Level_Transition") : nullptr;
    // Runs down in each call, touching or not. While it is zero or more, a contact that persists
    // after the restart cannot start the transition again.
    transitionCooldown -= dt;
    if (!contact || state == Frozen || !(transitionCooldown < 0.0f))
        return;
    GameObject* other = OtherObject(contact, owner);
    auto* point = other ? other->Get<LevelTransitionPointBehavior>() : nullptr;
    if (!point)
        return;
    // Set for the restart as well as the save: the player stays where they are, frozen, until
    // "RestartPlayerPosition" moves them here.
    respawnPosition = point->NewPosition;
    respawnDirection = point->facing;
    // The file keeps the level's values as they stand; a continued game clamps the colours when it reads them.
    CheckpointFile save;
    save.position = respawnPosition;
    save.lookDirection = respawnDirection;
    save.fogMaxDistance = point->FogMaxNew;
    save.fogMinDistance = point->FogMinNew;
    save.fogColor = point->FogColorNew;
    save.sunColor = point->SunColorNew;
    save.sunDirection = point->SunDirectionNew;
    WriteSave(save);
    point->SendTriggerActivate();
    Freeze();
    transitionCooldown = TransitionCooldownSeconds;
    HideHand();
    Factory* factory = Factory::Get();
    if (GameObject* skybox = factory ? factory->FindGameObjectByName("Skybox") : nullptr)
        if (auto* director = skybox->Get<SkyboxBehavior>())
            director->FadeOutAll(true);
}

void PlayerBehavior::CheckGameEnd()
{
    CollisionResult* contact = collision ? collision->FindCollisionWith("GameEnd") : nullptr;
    // Freeze below makes this test fail in later frames, so a lasting contact starts the ending
    // once.
    if (!contact || state == Frozen)
        return;
    GameObject* other = OtherObject(contact, owner);
    auto* ending = other ? other->Get<GameEndBehavior>() : nullptr;
    if (!ending)
        return;
    ending->StartEnding();
    // Frozen until the ending returns to the menu; nothing is saved and the ambience plays on.
    Freeze();
    HideHand();
}

// Works like CheckLevelTransition but with fixed values and no contact. It tests neither the
// cooldown nor Frozen, so the caller has to ensure that it runs once.
void PlayerBehavior::StartFinalTransition()
{
    respawnPosition = glm::vec3(1360.0f, 40.0f, -35.0f);
    respawnDirection = glm::vec3(0.0f, 0.0f, 1.0f);
    // A game continued from here starts in a pale warm fog; the live fade goes to the announced one.
    CheckpointFile save;
    save.position = respawnPosition;
    save.lookDirection = respawnDirection;
    save.fogMaxDistance = 900.0f;
    save.fogMinDistance = 250.0f;
    save.fogColor = glm::vec3(1.0f, 0.95f, 0.8f);
    save.sunColor = glm::vec3(1.0f, 0.95f, 0.8f);
    save.sunDirection = glm::vec3(0.0f, -0.4f, 1.0f);
    WriteSave(save);
    Freeze();
    transitionCooldown = TransitionCooldownSeconds;
    HideHand();
    Factory* factory = Factory::Get();
    if (GameObject* skybox = factory ? factory->FindGameObjectByName("Skybox") : nullptr)
        if (auto* director = skybox->Get<SkyboxBehavior>())
            director->FadeOutAll(true);
    LevelTransitionPointBehavior::AnnounceTransition(900.0f, 400.0f, glm::vec3(0.0f), glm::vec3(0.0f),
                                                     glm::vec3(-1.0f, -0.33f, 0.0f));
    // The closing area is reached: RESTART may take the player back to its checkpoints again.
    if (PauseMenuBehavior* menu = PauseMenuBehavior::Find())
        menu->SetRestartLocked(false);
}

void PlayerBehavior::Freeze()
{
    // The acceleration is cleared too, or a lift left by ApplyGroundForce would still act on the
    // stopped player.
    if (physics)
        physics->velocity = physics->measuredVelocity = physics->acceleration = glm::vec3(0.0f);
    forwardSpeed = strafeSpeed = 0.0f;
    state = Frozen;
}

void PlayerBehavior::HideHand()
{
    Factory* factory = Factory::Get();
    GameObject* palma = factory ? factory->FindGameObjectByName("Palma") : nullptr;
    if (auto* hand = palma ? palma->Get<HandBehavior>() : nullptr)
    {
        hand->GoHidden();
        hand->hidden = true;
    }
}

void PlayerBehavior::CheckGroundAndJump()
{
    // Kept before the recomputation: slope handling requires tilt in two successive frames, so one
    // odd contact at an edge does not set it off.
    tiltedLastFrame = tilted;
    tilted = false;
    sinking = false;

    grounded = false;
    for (const char* name : GroundNames())
        if (CollisionResult* contact = FlatContactWith(name, true))
        {
            grounded = true;
            const glm::vec4 normal = NormalTowards(contact, owner);
            // A normal component of 0.05 is a slope of about 3 degrees; anything flatter counts as
            // level, and only level ground is tested for a shrinking column.
            if (std::fabs(normal.x) > 0.05f || std::fabs(normal.z) > 0.05f)
                tilted = true;
            else
                sinking = ColumnIsShrinking(OtherObject(contact, owner));
            break;
        }

    if (inAir)
        ++airFrames;
    if (!grounded)
        StopAgainstWalls();
    // inAir is still last frame's value here, so the force starts one frame after landing.
    if (grounded && !inAir)
        ApplyGroundForce();
    if (grounded && inAir)
    {
        inAir = false;
        jumpState = 0;
        ObjectSounds sounds(owner);
        // More than 5 counted air frames are needed, so small steps and bumps land without a
        // sound.
        if (airFrames > LongFallFrames && !sounds.IsPlaying(LandingSound))
            sounds.Play(LandingSound);
        resetAirFrames = true;
    }
    else if (!grounded)
    {
        inAir = true;
        // jumpState is 0 on the ground, 1 in the frame of take-off and 2 while airborne.
        jumpState = 2;
    }
    // Runs last because ApplyGroundForce may replace the whole velocity, which would cancel the
    // jump.
    Jump();
}

void PlayerBehavior::ApplyGroundForce()
{
    if (!physics)
        return;
    if (tilted && tiltedLastFrame)
        physics->acceleration = glm::vec3(0.0f, SlopeLift, 0.0f);
    else if (sinking)
        physics->velocity = glm::vec3(0.0f, SinkingVelocity, 0.0f);
    else
        physics->acceleration = glm::vec3(0.0f, GroundLift, 0.0f);
}

void PlayerBehavior::Jump()
{
    const PlayerControls controls(InputManager::Get());
    if (controls.JumpTriggered())
    {
        if (!inAir)
        {
            // Starts from the measured speed and not from velocity.y, which may just have been set
            // to -100 on a sinking column. A measured rise of 10 gives 85.
            if (physics)
                physics->velocity.y = physics->measuredVelocity.y + JumpVelocity;
            inAir = true;
            jumpState = 1;
            ObjectSounds(owner).Play(JumpSound);
        }
        else
            jumpState = 2;
    }
    else if (inAir)
        jumpState = 2;
}

void PlayerBehavior::StopAgainstWalls()
{
    if (!inAir || !collision || collision->shapes.empty())
        return;
    // Goes through the contacts of the first shape instead of a name list, so any solid object can
    // act as a wall.
    for (CollisionResult* contact : collision->shapes.front()->contacts)
    {
        auto* own = contact->objectA ? static_cast<CollisionCmp*>(contact->objectA->has("CollisionCmp")) : nullptr;
        auto* other = contact->objectB ? static_cast<CollisionCmp*>(contact->objectB->has("CollisionCmp")) : nullptr;
        // Both sides must resolve collisions; something passable, such as the core of an open
        // laser door, does not stop the player.
        if (!own || !other || !own->ResolveCollision || !other->ResolveCollision)
            continue;
        const glm::vec4 normal = NormalTowards(contact, owner);
        if (!FloorLike(normal) && !CeilingLike(normal))
        {
            // Air movement has no braking, so without this the old speed would keep pressing the
            // player against the wall and return once past it.
            forwardSpeed = strafeSpeed = 0.0f;
            return;
        }
    }
}

void PlayerBehavior::UpdateWalk()
{
    // Freeze has zeroed the speeds, and skipping the walk keeps them at zero, so ApplyVelocity
    // writes no horizontal movement.
    if (state == Frozen)
        return;
    const PlayerControls controls(InputManager::Get());
    // Stored in fields because ApplyVelocity needs the same axes after the camera has turned.
    strafeAxisThisFrame = controls.StrafeAxis();
    forwardAxisThisFrame = controls.ForwardAxis();
    if (inAir)
        DriftInAir(strafeAxisThisFrame, forwardAxisThisFrame);
    else
        WalkOnGround(strafeAxisThisFrame, forwardAxisThisFrame);
    UpdateSounds();
    RecordPosition();
}

void PlayerBehavior::WalkOnGround(int strafeAxis, int forwardAxis)
{
    // moveState is 2 with a key held, 1 while sliding to a stop and 0 at rest. It is chosen from
    // the speeds before this frame's step.
    if (strafeAxis != 0 || forwardAxis != 0)
        moveState = 2;
    else if (strafeSpeed == 0.0f && forwardSpeed == 0.0f)
    {
        moveState = 0;
        HoldOnSlope();
    }
    else
        moveState = 1;
    strafeSpeed = GroundStep(strafeSpeed, strafeAxis, frameSteps);
    forwardSpeed = GroundStep(forwardSpeed, forwardAxis, frameSteps);
    walking = strafeAxis != 0 || forwardAxis != 0;
}

void PlayerBehavior::DriftInAir(int strafeAxis, int forwardAxis)
{
    moveState = (strafeSpeed != 0.0f || forwardSpeed != 0.0f) ? 1 : 0;
    strafeSpeed = AirStep(strafeSpeed, strafeAxis, frameSteps);
    forwardSpeed = AirStep(forwardSpeed, forwardAxis, frameSteps);
    walking = false;
}

void PlayerBehavior::UpdateSounds()
{
    ObjectSounds sounds(owner);
    if (!sounds.Available())
        return;
    if (walking)
    {
        if (sounds.IsPaused(FootstepsSound))
            sounds.Resume(FootstepsSound);
        else if (!sounds.IsPlaying(FootstepsSound))
            sounds.Play(FootstepsSound);
    }
    else if (sounds.IsPlaying(FootstepsSound))
        sounds.Pause(FootstepsSound);

    if (inAir)
    {
        if (!sounds.IsPlaying(FallingAirSound))
        {
            sounds.SetMaxVolume(FallingAirSound, FallingWindVolume);
            sounds.Play(FallingAirSound);
        }
    }
    else if (sounds.IsPlaying(FallingAirSound))
        sounds.Stop(FallingAirSound);
}

void PlayerBehavior::RecordPosition()
{
    // Shifts from the oldest entry down; the other order would copy the newest position into all
    // three.
    positionHistory[2] = positionHistory[1];
    positionHistory[1] = positionHistory[0];
    // The fourth column of the world matrix holds the translation.
    if (transform)
        positionHistory[0] = glm::vec3(transform->worldMatrix[3]);
}

void PlayerBehavior::HoldOnSlope()
{
    if (!(tilted && tiltedLastFrame) || !transform)
        return;
    // Averages the last three recorded positions to damp slipping: heights of 10.0, 10.3 and 10.6
    // put the player at 10.3. This frame's position is recorded later, in RecordPosition.
    transform->position = (positionHistory[0] + positionHistory[1] + positionHistory[2]) / 3.0f;
}

void PlayerBehavior::DebugKeys()
{
    if (!PlayerControls(InputManager::Get()).KeyTriggered(DIK_J))
        return;
    Factory* factory = Factory::Get();
    ObjectSounds(factory ? factory->FindGameObjectByName("Skybox") : nullptr).Play(DebugMusicCue);
}

void PlayerBehavior::UpdateCamera(float dt)
{
    if (!camera || !transform)
        return;
    if (Engine* engine = Engine::Get())
    {
        // Copied every frame, so a changed mouse setting takes effect without a restart.
        camera->SetSensitivity(engine->mouseSensitivity);
        camera->SetInvertX(engine->invertMouseX);
        camera->SetInvertY(engine->invertMouseY);
    }
    camera->eye = transform->position + glm::vec3(0.0f, EyeHeight, 0.0f);
    // Carries the old view direction along with the moved eye before the mouse turns it.
    camera->target = camera->eye + camera->direction;
    camera->MouseLook(dt);
    PadLook(dt);
}

void PlayerBehavior::PadLook(float dt)
{
    const PlayerControls controls(InputManager::Get());
    const float x = controls.PadLookX(), y = controls.PadLookY();
    if (x == 0.0f && y == 0.0f)
        return;
    const float speed = PlayerControls::PadLookSpeed * (0.5f + camera->mouseSensitivity) * dt;
    const float yaw = -x * camera->invertX * speed;
    float pitch = y * camera->invertY * speed;
    // The total pitch is clamped and just the part that still fits is applied: 0.1 below the
    // limit, a step of 0.3 turns the view by 0.1.
    const float limited = std::clamp(camera->accumulatedPitch + pitch, -Camera::PitchLimit, Camera::PitchLimit);
    pitch = limited - camera->accumulatedPitch;
    camera->accumulatedPitch = limited;
    // The cross product vanishes when the view is parallel to the up vector; there is then no axis
    // to pitch about, and the turn is skipped.
    const glm::vec3 side = NormalizeVec3(glm::cross(camera->direction, camera->up));
    if (side != glm::vec3(0.0f))
        camera->Rotate(pitch, side);
    camera->Rotate(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
    camera->target = camera->eye + camera->direction;
}

void PlayerBehavior::FaceForward()
{
    const glm::vec3 view = camera ? camera->direction : glm::vec3(0.0f, 0.0f, 1.0f);
    // Dropping y before normalising keeps the walking speed the same whether the player looks
    // level or down.
    forwardDirection = NormalizeVec3(glm::vec3(view.x, 0.0f, view.z));
    if (!Finite(forwardDirection))
        forwardDirection = glm::vec3(0.0f);
    // Looking straight up or down leaves no flat direction: the body keeps its facing.
    if (transform && forwardDirection != glm::vec3(0.0f))
        transform->rotation = YawTowards(forwardDirection);
    // This is the forward direction crossed with world up: facing (0, 0, 1) gives (-1, 0, 0).
    rightDirection = glm::vec3(-forwardDirection.z, 0.0f, forwardDirection.x);
}

void PlayerBehavior::UpdateMoveDirections(int strafeAxis, int forwardAxis)
{
    // On the ground the directions follow the view while a key or look input is active. In the air
    // they stay as they were at take-off, so turning the head does not bend the jump.
    const bool looking = PlayerControls(InputManager::Get()).Looking();
    if (((strafeAxis != 0 || looking) && !inAir) || refreshMoveDirections)
        strafeMoveDirection = rightDirection;
    if (((forwardAxis != 0 || looking) && !inAir) || refreshMoveDirections)
        forwardMoveDirection = forwardDirection;
}

void PlayerBehavior::ApplyVelocity()
{
    FaceForward();
    UpdateMoveDirections(strafeAxisThisFrame, forwardAxisThisFrame);
    if (!physics)
        return;
    glm::vec3 velocity = SpeedToVelocity * (forwardSpeed * forwardMoveDirection + strafeSpeed * strafeMoveDirection);
    const float length = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    // With both speeds at 200 each part is 70 and the length about 99, so both shrink to about
    // 49.5 and diagonal walking is no faster than straight.
    if (length > MaxHorizontalVelocity)
        velocity *= MaxHorizontalVelocity / length;
    // y is left alone, since it carries the jump and the fall.
    physics->velocity.x = velocity.x;
    physics->velocity.z = velocity.z;
}

void PlayerBehavior::ApplyWind()
{
    // A push needs exactly one "WindActivate" since the last call; two in the same frame cancel
    // it. Both fields are cleared afterwards, so a steady wind has to send its event every frame.
    if (windCount == 1 && physics)
        physics->velocity += windVelocity;
    windCount = 0;
    windVelocity = glm::vec3(0.0f);
}
