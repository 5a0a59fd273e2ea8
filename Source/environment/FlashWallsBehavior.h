#pragma once

#include "objects/FieldTable.h"
#include "objects/PooledBehavior.h"

#include <vector>

class GameObject;
class RenderableSpecNormMultiTex;
class Transform;
class Tween;

/// A wall whose second texture pulses; laser doors find the walls of their group by ID and make them flash.
class FlashWallsBehavior : public PooledBehavior<FlashWallsBehavior>
{
public:
    static constexpr const char* TypeName = "FlashWallsBehavior";
    /// -1 (no group) starts the idle loop by itself.
    static void DeclareFields(FieldTable& fields) { fields.Int("ID", &FlashWallsBehavior::ID, -1); }

    void Init() override;
    void Terminate() override;
    /// The first frame starts the idle loop of rotated or ungrouped walls; L flashes every unrotated wall.
    void Update(float dt) override;

    /// Every live wall of the group, in the order they were initialised.
    static std::vector<FlashWallsBehavior*> FindById(int id);
    void StartIdleLoop();
    /// A door opened: after 1 s the wall swings between 1 and 0.4 for ever.
    void StartRightLoop();
    /// One flash 0 -> 1 -> 0 in 2 s; unrotated walls only.
    void StartLeftLoop();
    void ContinueLeftLoop();

    int ID = -1;
    Transform* transform = nullptr;
    bool unrotated = false;
    RenderableSpecNormMultiTex* renderable = nullptr;
    Tween* idleLoopTween = nullptr;
    Tween* rightLoopTween = nullptr;
    Tween* leftFlashTween = nullptr;
    bool started = false;

private:
    Tween* AlphaTween(const char* name, float to, int loopType, float duration);
    static std::vector<FlashWallsBehavior*>& Walls();
};
