#pragma once

#include "objects/PooledBehavior.h"

#include <array>
#include <set>
#include <string>
#include <vector>

class AudioCmp;
class CollisionCmp;
class GameObject;
class PauseMenuBehavior;
class PhysicsCmp;
class RenderableSpecNormMultiTex;
class Transform;
class Tween;

/// The closing sequence of the final room, on "Heart_Sphere": when the player walks in, four laser pairs
/// switch on one after the other while the sphere sinks into the hexagon entrance with the camera shaking
/// and the bridges fade in; the elevator trigger fades the bridges behind and rides the sphere, its
/// platform and the player up to 1540 while the floor turns to lava; the wardrobe on the same object
/// finally starts the ending (the sphere rises and shoots beams). The bridge and elevator pieces register
/// themselves here; the four bridge chains are in HeartSphereBridges.cpp.
class HeartSphereBehavior : public PooledBehavior<HeartSphereBehavior>
{
public:
    static constexpr const char* TypeName = "HeartSphereBehavior";
    static constexpr int BridgeCount = 11;
    static constexpr int ElevatorPartCount = 4;
    static constexpr int LaserPairs = 4;
    static constexpr float StartLineZ = -30.0f;
    static constexpr float RideHeight = 1540.0f;

    /// Finds its own parts, the player, the triggers, the pause menu and the lasers.
    void Init() override;
    /// Start, elevator trigger, ride and hide triggers, drawing, the panels' spin and the ending's beams.
    void Update(float dt) override;

    /// The ending, started by the wardrobe: the sphere rises, the beams and the ending loop start.
    void StartEnding();
    /// Four timers that switch the laser pairs on one second apart.
    void StartLaserTimers();
    /// One laser step (by laserStep).
    void OnLaserTimer();
    /// The sphere sinks to the entrance height and the camera starts shaking.
    void StartHexagonEntrance();
    /// The shake fades out.
    void StartShakeOut();
    /// The sphere bobs up and down.
    void StartHeartIdle();
    /// The ride to RideHeight.
    void StartElevatorUp();
    /// One beam of the ending, from a free pooled beam object or a new one.
    void ShootBeam();
    /// The entrance has finished: the ride's offsets are measured, the sphere starts bobbing.
    void OnEntranceFinished();
    /// The ride has finished: lava, the last bridges, the lock lifted.
    void OnRideFinished();
    /// Where the ride leaves from: the sphere's height and its heights above bridge 0 and elevator part 0.
    void MeasureRideStart();

    /// Registers bridge 0..10 (other numbers are ignored).
    void RegisterBridgePart(GameObject* bridge, HeartSphereBehavior* sphere, int part);
    /// Registers elevator part 0..3 (other numbers are ignored).
    void RegisterElevatorPart(int part, HeartSphereBehavior* sphere, GameObject* partObject);

    /// One step of each bridge chain (each step fades one bridge; its completion runs the next step).
    void ShowBridges();
    void HideBridges();
    void HideOuterBridges();
    void ShowLastBridges();
    void EnableBridgeCollision();
    void EnableLastBridgeCollision();

    // Bridge chains: ShowBridges has its own counter, so a hide started while bridges still appear
    // never alternates with it; HideBridges and HideOuterBridges run one after the other on bridgeStep.
    int showBridgeStep = 0;
    int bridgeStep = 0;
    int lastBridgeStep = 10;
    bool riding = false;
    bool watchHideTriggers = false;
    bool outerBridgesHidden = false;
    PauseMenuBehavior* pauseMenu = nullptr;
    bool shooting = false;
    /// Set when the sphere has sunk; the elevator trigger waits for it, the ride's offsets need it.
    bool entranceDone = false;
    float bridgeOffset = 0.0f;
    float elevatorOffset = 0.0f;
    float rideStartY = 0.0f;
    float rideStartBridgeOffset = 0.0f;
    float rideStartElevatorOffset = 0.0f;
    GameObject* elevatorTrigger = nullptr;
    std::vector<GameObject*> hideTriggers;
    CollisionCmp* playerCollision = nullptr;
    Transform* playerTransform = nullptr;
    PhysicsCmp* playerPhysics = nullptr;
    float entranceHeight = 0.0f;
    Transform* transform = nullptr;
    AudioCmp* audio = nullptr;
    std::vector<Transform*> childTransforms;
    bool elevatorStarted = false;
    bool elevatorTriggered = false;
    std::array<GameObject*, LaserPairs> leftLasers{};
    std::array<GameObject*, LaserPairs> rightLasers{};
    GameObject* skybox = nullptr;
    std::array<float, LaserPairs> laserTimers{};
    int laserStep = 1;

    std::array<GameObject*, BridgeCount> bridges{};
    std::array<Transform*, BridgeCount> bridgeTransforms{};
    std::array<RenderableSpecNormMultiTex*, BridgeCount> bridgeRenderables{};
    std::array<GameObject*, ElevatorPartCount> elevatorParts{};
    std::array<Transform*, ElevatorPartCount> elevatorTransforms{};

    Tween* moveTween = nullptr;
    Tween* idleTween = nullptr;
    std::array<Tween*, BridgeCount> bridgeTweens{};
    std::array<Tween*, BridgeCount> bridgeEffectTweens{};
    std::array<Tween*, LaserPairs> laserTimerTweens{};
    Tween* shakeInTween = nullptr;
    Tween* shakeOutTween = nullptr;
    std::vector<GameObject*> beamPool;
    float beamTimer = 0.0f;

private:
    /// Writes what the level lacks to standard error, once per text for this sphere.
    void Report(const std::string& text);
    GameObject* FindRequired(const std::string& name);
    void SwitchLaserPair(int pair);
    void PlaySkyboxSound(const char* name);
    void StartCameraShake(float amount);
    void CheckElevatorTrigger();
    void Ride();
    /// Moves a player standing over the platform by the platform's rise this frame.
    void CarryPlayer(float platformWas, float platformIs);
    void CheckHideTriggers();
    void DrawAndSpinChildren(float dt);
    void ShootVolleys(float dt);
    bool Touches(GameObject* object) const;
    void SetPieceSolid(GameObject* piece, bool solid);
    void SetBridgeSolid(int k, bool solid) { SetPieceSolid(k >= 0 && k < BridgeCount ? bridges[k] : nullptr, solid); }
    void SetElevatorSolid(bool solid);
    /// Fades bridge k to the alphas; false when the bridge is missing (the caller runs the next step itself).
    bool FadeBridge(int k, float alpha2, float alpha3, void (*done)(GameObject*));
    void PulseBridge(int k);
    void RemovePulse(int k);

    std::set<std::string> reported;
};

/// Tween completion callbacks, each given the sphere's object.
void OnLaserTimerComplete(GameObject* sphere);
void OnHexagonEntranceComplete(GameObject* sphere);
void OnHexShakeInComplete(GameObject* sphere);
void OnHexShakeOutComplete(GameObject* sphere);
void OnElevatorUpComplete(GameObject* sphere);
void OnBridgeShown(GameObject* sphere);
void OnBridgeHidden(GameObject* sphere);
void OnOuterBridgeHidden(GameObject* sphere);
void OnLastBridgeShown(GameObject* sphere);
