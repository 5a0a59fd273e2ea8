#pragma once

#include "objects/PooledBehavior.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>

class Camera;
class Light;
class PlayerBehavior;
class RenderableSpecNormMultiTex;
class Transform;
class Tween;

/// The poses of the first-person hand.
enum HandPose
{
    HandIdle = 0,
    HandWalk = 1,
    HandShoot = 2,
    HandShrink = 3,
    HandAim = 4,
    HandHidden = 6
};

/// The first-person hand on "Palma": placed in front of the camera every frame, posed by tweens (idle, walk, aim,
/// shoot, shrink, hidden), bobbing while the player runs, lagging behind fast turns, kicked by jumps and landings,
/// its joints drifting and trembling. Every shot of the player plays the hand's shot animation, which keeps the
/// player's hand busy for a moment and hands the beam over to the player's shooting.
class HandBehavior : public PooledBehavior<HandBehavior>
{
public:
    static constexpr const char* TypeName = "HandBehavior";
    static constexpr int PartCount = 11;
    static constexpr int TremblingJoints = 8;
    /// Seconds a shot keeps the player from shooting again.
    static constexpr float BusySeconds = 0.235f;

    enum Part
    {
        Wrist, Piece1, Piece2, LowerPalm1, LowerPalm2, Ring, Middle, Index, Little, Thumb, Lid
    };
    /// The part objects' names, in Part order; two of them hold the Latin-1 byte 0xF1 as the level files do.
    static const std::array<const char*, PartCount>& PartNames();

    void Init() override;
    void Update(float dt) override;

    // Pose tweens.
    void GoIdle(float duration);
    void GoWalk(float duration);
    void GoShoot();
    void GoShrink();
    void GoShrink2();
    void GoAim();
    void GoHidden();
    void ResetIdleTimer();

    // Walking bob, jump and landing kicks.
    void WalkToWalk2();
    void Walk2ToWalk();
    void Walk2ToWalkShort();
    void StartAirGo();
    void StartAirCome();
    void StartLandingGo();
    void StartLandingCome();
    void CheckJumpStart();
    void CheckLanding();
    void UpdateIdleWalk();
    void UpdateSway(float dt);

    // Shots.
    bool UpdateLeftShot();
    bool UpdateRightShot();
    bool ShotRequestedOrAnimating() const;
    bool RightShotRequestedOrAnimating() const;
    void StartLrsLoop2();
    void StartLrsLoop2Back();
    void StartLrsLoop3();
    void StartLrsLoop3Back();
    void StartLidUp();
    void StartLidDown();
    void StartPiece1Up();
    void StartPiece2Up();
    void StartPiece1Down();
    void StartPiece2Down();
    void StartPiece1Rotation();
    void StartPiece2Rotation();
    void StartPiece1RotationRight();
    void StartPiece2RotationRight();
    void StartPiece1RotationBack();
    void StartPiece2RotationBack();
    void StartPiece1RotationBackRight();
    void StartPiece2RotationBackRight();
    void StartShootGrow();
    void StartShootGrowReturn();
    void StartShootShrink(float amount);
    void StartShootShrinkReturn();

    Tween* poseTween = nullptr;
    Tween* walkTween = nullptr;
    Tween* glowTween = nullptr;
    Tween* glow3Tween = nullptr;
    Tween* lidUpTween = nullptr;
    Tween* lidDownTween = nullptr;
    Tween* piece1UpTween = nullptr;
    Tween* piece2UpTween = nullptr;
    Tween* piece1DownTween = nullptr;
    Tween* piece2DownTween = nullptr;
    Tween* piece1TurnTween = nullptr;
    Tween* piece2TurnTween = nullptr;
    Tween* pushTween = nullptr;
    Tween* airTween = nullptr;
    Tween* landingTween = nullptr;
    std::array<Tween*, 3> wristTweens{};
    glm::quat wristRest{1, 0, 0, 0}, wristX{1, 0, 0, 0}, wristY{1, 0, 0, 0}, wristZ{1, 0, 0, 0};
    std::array<Tween*, 3> lowerPalm1Tweens{};
    glm::quat lowerPalm1Rest{1, 0, 0, 0}, lowerPalm1X{1, 0, 0, 0}, lowerPalm1Y{1, 0, 0, 0}, lowerPalm1Z{1, 0, 0, 0};
    std::array<Tween*, 3> lowerPalm2Tweens{};
    glm::quat lowerPalm2Rest{1, 0, 0, 0}, lowerPalm2X{1, 0, 0, 0}, lowerPalm2Y{1, 0, 0, 0}, lowerPalm2Z{1, 0, 0, 0};
    PlayerBehavior* player = nullptr;
    Transform* transform = nullptr;
    Camera* camera = nullptr;
    RenderableSpecNormMultiTex* renderable = nullptr;
    Light* light = nullptr;
    float poseA = -17.0f;
    float poseB = 13.5f;
    float walkA = 0.0f;
    float walkB = 0.0f;
    glm::vec3 baseOffset{0.7f, 0.65f, 1.9f};
    glm::vec2 sway{0.0f};
    glm::vec2 lastSway{0.0f};
    float airOffset = 0.0f;
    float landingOffset = 0.0f;
    float tremorPhase = 0.0f;
    float shotPush = 0.0f;
    glm::vec3 poseOffset{0.12f, 0.18f, -0.05f};
    glm::vec3 walkOffset{0.0f};
    int pose = HandIdle;
    float idleTimer = 0.0f;
    float idleWait = 0.0f;
    int lastJumpState = 0;
    bool airActive = false;
    bool landingActive = false;
    bool leftAnimActive = false;
    bool rightAnimActive = false;
    bool leftShotRequested = false;
    bool rightShotRequested = false;
    bool rightShotOnRaised = false;
    bool jointsStarted = false;
    bool leftBusy = false;
    bool rightBusy = false;
    float shotTimer = 0.0f;
    bool hidden = false;
    glm::vec2 handTremor{0.0f};
    std::array<glm::vec2, TremblingJoints> jointTremor{};
    std::array<RenderableSpecNormMultiTex*, PartCount> partRenderables{};
    std::array<Transform*, PartCount> partTransforms{};

private:
    void ResetFields();
    void BendFingers();
    /// A tween on the hand's own object, ease quad in-out, played once.
    Tween* NewTween(const char* name, int type, float duration);
    /// A tween on one part's object.
    Tween* NewPartTween(Part part, const char* name, int type, float duration);
    void StartPose(const char* name, const glm::vec3& offset, float a, float b, float duration, int newPose);
    void StartWalkBob(const char* name, const glm::vec3& offset, float a, float b, float duration,
                      void (*onComplete)(GameObject*), bool withUpdate);
    void StartPieceUp(Part part, Tween*& field, Tween*& downField, const char* name, const glm::vec3& place);
    void StartPieceDown(Part part, Tween*& field, const char* name, const glm::vec3& place,
                        void (*onComplete)(GameObject*));
    void StartPieceTurn(Part part, Tween*& field, float degrees, int ease, bool fresh,
                        void (*onComplete)(GameObject*));
    void StartPush(const char* name, float amount, float duration, void (*onComplete)(GameObject*), bool fresh);
    void StartFullShot(bool left);
    /// Once the shot's pose has been reached: on to aiming, or back to walking.
    void EndShotPose(int shotPose);
    void StartJointTweens();
    void StartJointTween(Part part, glm::quat& target, const char* name, const glm::vec3& degrees, float duration,
                         Tween*& field);
    void ShiftJointTremor(float sign);
    void UpdateTremor(float dt);
    void Place();
    void Orient();
    void RotateJoints();
    void CopyGlowToParts();
};
