#pragma once

#include "objects/PooledBehavior.h"

#include <memory>
#include <string>
#include <vector>

#include "core/EventParam.h"
#include "tweens/PathNode.h"

class ColumnBehavior;
class EventHandler;
class GameObject;
class Transform;
class Tween;

/// The tower that flies off on the touch trigger of EventType 2: it follows its path nodes (offset by the
/// scene "lvl_01_02.xml") with a rumble and a camera shake, carrying its children, and at the end sets them
/// down in the world two a frame and puts them back into the octree two a frame. Carried columns cannot be
/// shot while they travel.
class TowerOrbitBehavior : public PooledBehavior<TowerOrbitBehavior>
{
public:
    static constexpr const char* TypeName = "TowerOrbitBehavior";
    static constexpr const char* OffsetSceneName = "lvl_01_02.xml";
    static constexpr int OrbitEventType = 2;
    static constexpr float FirstNodeSeconds = 6.0f;
    static constexpr float ShakeSeconds = 8.5f;
    static constexpr float ShakeAmount = 0.008f;
    static constexpr int ChildrenPerFrame = 2;

    TowerOrbitBehavior();
    ~TowerOrbitBehavior() override;

    void Init() override;
    void Terminate() override;
    void Update(float dt) override;
    /// One "PathNode" element per node, in order.
    void Deserialize(Serializer& reader) override;
    void Serialize(Deserializer& writer) override;

    void OnTriggerActivate(const std::string& eventName, EventParams& params);
    void StartOrbit();
    /// The path has ended: the children are set down from the next frame on.
    void OnPathEnd();
    void ReleaseChildren();
    void ReinsertChildren();

    std::vector<std::unique_ptr<PathNode>> pathNodes;
    std::vector<std::unique_ptr<PathNode>> orbitPath;
    Transform* transform = nullptr;
    EventHandler* triggerHandler = nullptr;
    Tween* followTween = nullptr;
    Tween* shakeTween = nullptr;
    std::vector<GameObject*> carriedObjects;
    std::vector<ColumnBehavior*> carriedColumns;
    /// Each carried column's Blocked flag as the level had it, given back after the orbit.
    std::vector<bool> columnsWereBlocked;
    std::vector<GameObject*> releaseList;
    size_t cursor = 0;
    bool started = false;
    bool moving = false;
    bool detaching = false;
    bool reinserting = false;

private:
    void Unsubscribe();
    void BuildOrbitPath();
    void StartShake();
    void TakeChildren();
    void ForceDrawCarried();
};
