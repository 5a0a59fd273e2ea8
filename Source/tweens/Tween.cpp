/*
 * Runs a tween from binding to its final write. Start finds the target, fills Targets, Starts and
 * Deltas by key and flattens the complete keys into channels, which the per-frame code walks
 * instead of the maps. Update counts down the delay, moves Elapsed, lets StepLoop wrap or finish
 * the run, and has Apply write the eased values. Finish writes the end values and, outside editor
 * mode, queues the tween for deletion with its owner. Reset still needs the maps, so maps and
 * channels have to agree.
 */
#include "tweens/Tween.h"

#include "core/EditorLink.h"
#include "core/Engine.h"
#include "core/GameHooks.h"
#include "core/InputManager.h"
#include "core/KeyCodes.h"
#include "core/VectorHelpers.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "tweens/PathNode.h"
#include "tweens/TweenCmp.h"
#include "tweens/TweenManager.h"

#include <glm/vec4.hpp>

#include <algorithm>

namespace
{

bool ManagerInEditorMode()
{
    const TweenManager* manager = TweenManager::Get();
    return manager && manager->IsEditorMode();
}

// Additive types add each frame's step to the variable instead of overwriting it, so several
// tweens can work on the same one.
bool IsAdditive(int type) { return type == TweenType::AddBy || type == TweenType::AddTo; }

bool IsRotation(int type) { return type == TweenType::RotateTo || type == TweenType::RotateBy; }

void Call(TweenCallback callback, GameObject* object)
{
    if (callback)
        callback(object);
}

// The quaternion (x, y, z, w) of the amounts, absent ones 0, normalised.
glm::vec4 AmountQuaternion(const std::map<std::string, float>& amounts)
{
    glm::vec4 q(0.0f);
    const char* keys[4] = {"x", "y", "z", "w"};
    for (int i = 0; i < 4; ++i)
    {
        auto found = amounts.find(keys[i]);
        if (found != amounts.end())
            q[i] = found->second;
    }
    return NormalizeVec4(q);
}

// The Hamilton product c * q of two (x, y, z, w) quaternions.
glm::vec4 Product(const glm::vec4& c, const glm::vec4& q)
{
    return {c.w * q.x + c.x * q.w + c.y * q.z - c.z * q.y, c.w * q.y + c.y * q.w + c.z * q.x - c.x * q.z,
            c.w * q.z + c.z * q.w + c.x * q.y - c.y * q.x, c.w * q.w - c.x * q.x - c.y * q.y - c.z * q.z};
}

void NormaliseRotation(Transform* transform)
{
    if (!transform)
        return;
    const glm::vec4 r = NormalizeVec4({transform->rotation.x, transform->rotation.y, transform->rotation.z,
                                       transform->rotation.w});
    transform->rotation.x = r.x;
    transform->rotation.y = r.y;
    transform->rotation.z = r.z;
    transform->rotation.w = r.w;
}
}

// Gives the object a TweenCmp on first use and adds the new tween to it. Returns null for a null
// object or when the component cannot be made.
Tween* CreateTween(GameObject* object)
{
    if (!object)
        return nullptr;
    auto* component = object->Get<TweenCmp>();
    if (!component)
    {
        Factory* factory = Factory::Get();
        component = factory ? static_cast<TweenCmp*>(factory->CreateComponent(TweenCmp::TypeName)) : nullptr;
        if (!component)
            return nullptr;
        if (!object->AddComponent(TweenCmp::TypeName, component))
        {
            // The key appeared meanwhile: use the one there.
            component->Destroy();
            component = object->Get<TweenCmp>();
        }
        else
        {
            // Tween::Start finds its target through this link.
            component->owner = object;
            component->Init();
        }
    }
    auto* tween = new Tween();
    component->AddTween(tween);
    return tween;
}

// Paused is initialised from editorMode, so editorMode must stay declared before it in the class.
// In editor mode a tween therefore begins paused.
Tween::Tween()
    : editorMode(ManagerInEditorMode()), Paused(editorMode)
{
}

Tween::~Tween()
{
    // Done before the nodes and the tween's own memory go, so the manager keeps no pointer to a
    // dead tween.
    if (TweenManager* manager = TweenManager::Get())
        manager->ForgetBound(this);
    for (PathNode* node : Nodes)
        delete node;
}

void Tween::Start()
{
    Target = Owner ? Owner->owner : nullptr;
    // Callback objects that were not set fall back to the target; those already set are kept.
    for (GameObject** object : {&OnCompleteObject, &OnUpdateObject, &OnStartObject})
        if (!*object)
            *object = Target;
    TargetTransform = Target ? Target->Get<Transform>() : nullptr;
    const auto& columnMesh = GameHooks::Get().columnMeshPosition;
    ColumnMesh = (Target && columnMesh) ? columnMesh(*Target) : nullptr;
    if (Delay > 0.0f)
    {
        // Paused holds the curve back while RunDelay counts, and RunDelay clears it again.
        DelayPassed = false;
        Paused = true;
    }
    TweenManager* manager = TweenManager::Get();
    if (!manager)
    {
        BindChannels();
        CollectChannels();
        return;
    }
    // Binding and tracking share one hold of the lock, so nobody else who takes it can find
    // channels collected from the caller's pointers on a tween that is not yet tracked.
    std::lock_guard<std::recursive_mutex> held(manager->BindingLock());
    BindChannels();
    CollectChannels();
    // The range test depends on the numeric order of the TweenType values: a type whose pointers
    // need tracking has to lie between ValueBy and AddTo.
    if (TweenType >= TweenType::ValueBy && TweenType <= TweenType::AddTo)
        manager->TrackBound(this);
}

void Tween::BindChannels()
{
    const bool relative = TweenType == TweenType::MoveBy || TweenType == TweenType::ScaleBy ||
                          TweenType == TweenType::ColumnMeshBy;
    switch (TweenType)
    {
    case TweenType::MoveTo:
    case TweenType::MoveBy:
        if (TargetTransform)
            BindVector(&TargetTransform->position.x, relative);
        break;
    case TweenType::ScaleTo:
    case TweenType::ScaleBy:
        if (TargetTransform)
            BindVector(&TargetTransform->scale.x, relative);
        break;
    case TweenType::RotateTo:
    case TweenType::RotateBy:
        BindRotation(TweenType == TweenType::RotateBy);
        break;
    case TweenType::ColumnMeshBy:
    case TweenType::ColumnMeshTo:
        if (ColumnMesh)
            BindVector(ColumnMesh, relative);
        break;
    case TweenType::ValueBy:
    case TweenType::AddBy:
        BindCallerTargets(true);
        break;
    case TweenType::ValueTo:
    case TweenType::AddTo:
        BindCallerTargets(false);
        break;
    case TweenType::QuatFromIdentity:
        BindQuatFromIdentity();
        break;
    default:
        break;
    }
}

void Tween::BindKey(const std::string& key, float* target, float start, float change)
{
    Targets[key] = target;
    Starts[key] = start;
    Deltas[key] = change;
}

void Tween::BindVector(float* values, bool relative)
{
    const char* keys[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i)
    {
        auto amount = Amounts.find(keys[i]);
        if (amount == Amounts.end())
            continue;
        // The three floats have to lie next to each other. From a current value of 4, an amount of
        // 10 gives a relative change of 10, ending at 14, or an absolute change of 6, ending at
        // 10.
        BindKey(keys[i], values + i, values[i], relative ? amount->second : amount->second - values[i]);
    }
}

void Tween::BindRotation(bool relative)
{
    if (!TargetTransform)
        return;
    glm::quat& rotation = TargetTransform->rotation;
    float* components[4] = {&rotation.x, &rotation.y, &rotation.z, &rotation.w};
    const glm::vec4 current(rotation.x, rotation.y, rotation.z, rotation.w);
    // The relative end is the current rotation multiplied by the normalised amounts. From the
    // identity (0, 0, 0, 1), amounts z = 1 and w = 1 end at about (0, 0, 0.707, 0.707), so z
    // changes by 0.707 and w by -0.293. The absolute case does not use this value.
    const glm::vec4 end = relative ? Product(current, AmountQuaternion(Amounts)) : glm::vec4(0.0f);
    const char* keys[4] = {"x", "y", "z", "w"};
    for (int i = 0; i < 4; ++i)
    {
        auto amount = Amounts.find(keys[i]);
        if (amount == Amounts.end())
            continue;
        const float change = relative ? end[i] - current[i] : amount->second - current[i];
        BindKey(keys[i], components[i], current[i], change);
    }
}

void Tween::BindCallerTargets(bool relative)
{
    for (auto& [key, target] : Targets)
    {
        if (!target)
            continue;
        // A target without an amount gets an entry of 0 here: a relative type then leaves it where
        // it is, an absolute one takes it to 0.
        const float amount = Amounts[key];
        Starts[key] = *target;
        Deltas[key] = relative ? amount : amount - *target;
    }
}

// Runs from the identity (0, 0, 0, 1) to the normalised amounts. It sets no targets: the pointers
// are the ones already in Targets.
void Tween::BindQuatFromIdentity()
{
    const glm::vec4 q = AmountQuaternion(Amounts);
    const char* keys[4] = {"x", "y", "z", "w"};
    for (int i = 0; i < 4; ++i)
    {
        if (Amounts.find(keys[i]) == Amounts.end())
            continue;
        Starts[keys[i]] = i == 3 ? 1.0f : 0.0f;
        Deltas[keys[i]] = i == 3 ? q.w - 1.0f : q[i];
    }
}

// Channels copy the raw pointers out of Targets, so they must be rebuilt or pruned whenever an
// entry there goes away.
void Tween::CollectChannels()
{
    channels.clear();
    for (const auto& [key, amount] : Amounts)
    {
        auto target = Targets.find(key);
        auto start = Starts.find(key);
        auto change = Deltas.find(key);
        // A key the type does not bind, or whose target is missing, is never written.
        if (target == Targets.end() || !target->second || start == Starts.end() || change == Deltas.end())
            continue;
        Channel channel;
        channel.target = target->second;
        channel.start = start->second;
        channel.change = change->second;
        channels.push_back(channel);
    }
}

void Tween::Remove()
{
    if (Owner)
        Owner->QueueDelete(this);
}

void Tween::Update(float dt)
{
    if (editorMode)
        AddNodeOnKey();
    // Comes before the Paused test because a waiting tween is paused, and RunDelay is what
    // releases it.
    if (!DelayPassed)
        RunDelay(dt);
    if (Paused)
        return;
    // A delayed tween gets its OnStart call from RunDelay instead.
    if (Delay == 0.0f && Elapsed == 0.0f)
        Call(OnStart, OnStartObject);
    // Path tweens skip this and hand the frame time to UpdatePath below.
    if (TweenType != TweenType::Path)
    {
        // Kept for the additive types, whose step is the difference between the curve at the two
        // times.
        PrevElapsed = Elapsed;
        Elapsed += Reversed ? -dt : dt;
        StepLoop();
    }
    if (!Finished)
    {
        if (TweenType == TweenType::Path)
            UpdatePath(dt);
        else
            Apply();
        Call(OnUpdate, OnUpdateObject);
        return;
    }
    // Reached in the same frame in which StepLoop ends the run, so that frame gets the final
    // values and no OnUpdate call.
    Finish();
}

void Tween::AddNodeOnKey()
{
    InputManager* input = InputManager::Get();
    if (!input || !input->KeyIsTriggered(DIK_X))
        return;
    // Only the selected object's first path tween takes the node, so one key press adds one node.
    EditorLink* editor = Engine::Get() ? Engine::Get()->GetEditorLink() : nullptr;
    GameObject* selected = editor ? editor->Selected() : nullptr;
    if (TweenType != TweenType::Path || !selected || Target != selected || !Owner)
        return;
    for (Tween* tween : Owner->Tweens)
        if (tween->TweenType == TweenType::Path)
        {
            if (tween == this)
                AddNodeAtCamera();
            return;
        }
}

void Tween::RunDelay(float dt)
{
    // Elapsed serves as the delay's clock until it passes Delay.
    Elapsed += dt;
    if (Elapsed > Delay)
    {
        DelayPassed = true;
        Paused = false;
        Call(OnStart, OnStartObject);
        Elapsed -= Delay;
    }
}

void Tween::StepLoop()
{
    switch (LoopType)
    {
    case LoopType::Once:
        // A reversed run counts down to 0, so Elapsed has to be set above 0 beforehand, or the
        // first step ends it.
        if (Reversed ? Elapsed <= 0.0f : Elapsed > Duration)
            Finished = true;
        break;
    case LoopType::PingPong:
        // Elapsed keeps its direction after a wrap; Back is what makes Ease swap the ends of the
        // curve.
        if (Wrap())
            Back = !Back;
        break;
    case LoopType::Loop:
        Wrap();
        break;
    default:
        break;
    }
}

bool Tween::Wrap()
{
    // Backwards time wraps at the start just as forward time wraps at the end, and a frame longer than a
    // whole run stops on the end it passed instead of running the curve beyond it.
    if (!Reversed && Elapsed > Duration)
    {
        // With a Duration of 2, an Elapsed of 2.3 wraps to 0.3, while 5 would leave 3 and is held
        // at 2.
        Elapsed = std::min(Elapsed - Duration, Duration);
        return true;
    }
    if (Reversed && Elapsed < 0.0f)
    {
        Elapsed = std::max(Elapsed + Duration, 0.0f);
        return true;
    }
    return false;
}

void Tween::Apply()
{
    const bool additive = IsAdditive(TweenType);
    for (Channel& channel : channels)
    {
        const float now = Ease(EaseType, Elapsed, channel.start, channel.change, Duration, LoopType, Back);
        // On a linear curve with start 0, change 10 and Duration 1, moving from 0.2 to 0.5 adds 5
        // - 2 = 3.
        if (additive)
            AddStep(channel, now - Ease(EaseType, PrevElapsed, channel.start, channel.change, Duration, LoopType, Back));
        else
            *channel.target = now;
    }
    // The components are eased separately, which does not keep the quaternion at unit length, so
    // it is normalised once they are all written.
    if (IsRotation(TweenType))
        NormaliseRotation(TargetTransform);
}

void Tween::AddStep(Channel& channel, float step)
{
    AdditiveTrack& track = channel.additive;
    // This is the value the tween itself left behind, or the start before its first write. Finding
    // another value there means something else wrote the variable, and the track stays marked as
    // shared until Reset.
    const float before = track.written ? track.left : channel.start;
    if (*channel.target != before)
        track.shared = true;
    *channel.target += step;
    track.added += step;
    track.left = *channel.target;
    track.written = true;
}

void Tween::Finish()
{
    WriteFinalValues();
    if (TweenType == TweenType::Path)
        SnapToEndNode();
    // In editor mode the tween rewinds and waits for another run: no OnComplete call and no
    // deletion.
    if (editorMode)
    {
        Reset();
        return;
    }
    Call(OnComplete, OnCompleteObject);
    if (Owner)
        Owner->QueueDelete(this);
}

// Uses start and change directly instead of asking Ease, since Elapsed may already lie beyond the
// end of the run. A reversed run ends on the start value.
void Tween::WriteFinalValues()
{
    const bool additive = IsAdditive(TweenType);
    for (Channel& channel : channels)
    {
        if (Reversed)
            *channel.target = channel.start;
        else if (additive)
            FinishAdditive(channel);
        else
            *channel.target = channel.start + channel.change;
    }
    if (IsRotation(TweenType))
        NormaliseRotation(TargetTransform);
}

void Tween::FinishAdditive(Channel& channel)
{
    // The last frame step usually overshoots the duration, so the curve's last stretch was never added:
    // add what is missing of the change. Alone on its variable, the tween lands exactly on start + change.
    AdditiveTrack& track = channel.additive;
    const float before = track.written ? track.left : channel.start;
    // Assigning the exact end removes the rounding of many small steps, but on a shared variable
    // it would wipe out what others added. There only the rest goes in: a change of 10 with 9.4
    // added gets 0.6 more.
    if (!track.shared && *channel.target == before)
        *channel.target = channel.start + channel.change;
    else
        *channel.target += channel.change - track.added;
    track.added = channel.change;
    track.left = *channel.target;
    track.written = true;
}

void Tween::Reset()
{
    Elapsed = 0.0f;
    Paused = true;
    Finished = false;
    if (TweenType == TweenType::Path)
    {
        // A path tween goes back to its first node; one without nodes just has its index cleared.
        if (!Nodes.empty())
            WriteNode(*Nodes.front());
        NodeIndex = 0;
    }
    for (const auto& [key, target] : Targets)
    {
        auto start = Starts.find(key);
        if (target && start != Starts.end())
            *target = start->second;
    }
    // A track kept from the last run would still hold the old end value, and the next run would
    // take the restored start for a foreign write.
    for (Channel& channel : channels)
        channel.additive = AdditiveTrack();
}

// Lets go of all targets inside a block of memory, from begin up to but not including begin +
// size, and tells whether there were some. The tween goes on with its remaining channels.
bool Tween::UnbindTargetsIn(const void* begin, std::size_t size)
{
    const auto* first = static_cast<const char*>(begin);
    bool removed = false;
    for (auto entry = Targets.begin(); entry != Targets.end();)
    {
        const auto* address = reinterpret_cast<const char*>(entry->second);
        if (address >= first && address < first + size)
        {
            // Erased before the Targets entry, because the key used for the lookup lives in that
            // entry.
            Starts.erase(entry->first);
            Deltas.erase(entry->first);
            entry = Targets.erase(entry);
            removed = true;
        }
        else
            ++entry;
    }
    // The channels hold their own copies of the pointers, so Apply would still write into the
    // block if only the maps were cleared.
    if (removed)
        channels.erase(std::remove_if(channels.begin(), channels.end(),
                                      [&](const Channel& channel) {
                                          const auto* address = reinterpret_cast<const char*>(channel.target);
                                          return address >= first && address < first + size;
                                      }),
                       channels.end());
    return removed;
}
