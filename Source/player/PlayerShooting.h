#pragma once

#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <vector>

class GameObject;
class IShape;
class ParticleSystem;
class PlayerBehavior;
class RenderableHUD;
class Transform;
class Tween;

/// The player's tool: mouse shots that raise (left) and lower (right) what the view ray meets, the aim test
/// that drives the five-piece crosshair, and the shot beams drawn from the hand. Owned by the PlayerBehavior,
/// which calls it at its fixed places in Update; the hand calls UpdateShotBeams once per frame.
class PlayerShooting
{
public:
    static constexpr int CrosshairParts = 5;
    /// Centre first, then the corners: the order of every crosshair array.
    static const std::array<const char*, CrosshairParts>& CrosshairNames();
    /// What a shot may act on.
    static bool IsShootable(const std::string& name);
    /// What makes the crosshair react (a wardrobe column and door cores too, the lowering-only column not).
    static bool IsAimTarget(const std::string& name);

    /// Called from the player's Init: clears the shot state and hides the crosshair until the level plays.
    void Init(PlayerBehavior* player);
    /// Lays the crosshair out until its centre part is found (early in every playing Update).
    void LayoutCrosshairUntilFound();
    /// Aim, crosshair and clicks, in this order (after the walk in Update).
    void UpdateAimAndClicks();
    /// The end of the player's Update.
    void EndOfUpdate() { wasOnTarget = onTarget; }

    void OnLeftClick();
    void OnRightClick();
    void Shoot(bool left);
    void UpdateAim();
    void UpdateCrosshair();
    void HideCrosshair();
    void LayoutCrosshair();
    void StartCrosshairOpacityOn();
    void StartCrosshairOpacityOff();
    void StartCrosshairMoveOn();
    void StartCrosshairMoveOff();
    void ReverseCrosshairOpacityTweens();
    void ReverseCrosshairMoveTweens();
    bool AreCrosshairTweensReady() const;
    /// Once per frame from the hand, with the world position of the palm.
    void UpdateShotBeams(const glm::vec3& hand);

    int clickLatch = 0;
    bool onTarget = false;
    bool wasOnTarget = false;
    int framesOnTarget = 0;
    bool aimedColumnRaised = false;
    int pendingShot = 0;
    glm::vec3 shotEnd{0.0f};
    /// Beam objects belong to the Factory and are reused; only the list is ours.
    std::vector<GameObject*> shotBeams;
    ParticleSystem* palmParticles = nullptr;
    std::array<RenderableHUD*, CrosshairParts> crosshairHud{};
    std::array<Transform*, CrosshairParts> crosshairTransform{};
    std::array<Tween*, CrosshairParts> crosshairOpacityTween{};
    std::array<Tween*, CrosshairParts> crosshairMoveTween{};

private:
    /// The view ray from the eye: the object hit (null on a miss) and the hit point.
    GameObject* CastViewRay(glm::vec3& hitPoint) const;
    void ShootAtColumn(GameObject* hit, const std::string& name, bool left, const glm::vec3& hitPoint);
    void RaiseColumn(GameObject* hit, const glm::vec3& hitPoint);
    void LowerColumn(GameObject* hit, const glm::vec3& hitPoint);
    void ClearAim();
    void StartOpacity(float amount);
    void StartMove(bool on);
    void AimHandParticles(const glm::vec3& hand);
    GameObject* TakeBeam(const glm::vec3& start);
    void SetBeam(GameObject* beam, const glm::vec3& start, const glm::vec3& end, int mode);

    PlayerBehavior* player = nullptr;
};
