#pragma once

#include "objects/FieldTable.h"
#include "objects/PooledBehavior.h"

#include <vector>

class RenderableSpecNormMultiTex;
class Transform;

/// Shows how far a laser door is from opening: the door raises or lowers the bar's progress and the bar fades the
/// blend weight of its second texture (AlphaText2) to it. The doors find their bars by ID.
class ProgressBarBehavior : public PooledBehavior<ProgressBarBehavior>
{
public:
    static constexpr const char* TypeName = "ProgressBarBehavior";
    /// A bar with this ID is always full.
    static constexpr int AlwaysFull = -1;
    static constexpr float FadeSeconds = 1.0f;

    static void DeclareFields(FieldTable& fields) { fields.Int("ID", &ProgressBarBehavior::ID, AlwaysFull); }

    ~ProgressBarBehavior() override;
    /// Finds the renderable and the Transform, decides whether the bar is enabled and joins the bar list.
    void Init() override;
    /// Leaves the bar list (a door must never reach a bar of an unloaded level) and the game logic.
    void Terminate() override;
    /// First update only: a disabled or always-full bar shows full.
    void Update(float dt) override;

    /// Fades the shown value to the given one over a second ("LeftOpacityLoop"); a disabled bar ignores it.
    /// A fade still under way is not stopped.
    void SetProgress(float value);
    /// Every live bar with that ID, in the order they started.
    static std::vector<ProgressBarBehavior*> FindByID(int id);
    /// The shown value (AlphaText2), 0 without a renderable.
    float Shown() const;

    Transform* transform = nullptr;
    /// 1 when the bar stood unrotated at Init; a rotated bar shows full and ignores progress.
    int enabled = 0;
    RenderableSpecNormMultiTex* renderable = nullptr;
    /// What the doors raise and lower.
    float progress = 0.0f;
    bool started = false;
    int ID = AlwaysFull;

private:
    static std::vector<ProgressBarBehavior*>& Bars();
    void LeaveBars();
};
