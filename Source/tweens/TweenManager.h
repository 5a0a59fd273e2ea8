#pragma once

#include "core/ISystem.h"
#include "tweens/Tween.h"

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

class TweenCmp;

/// Lists every TweenCmp and updates them on the update thread (not while paused); holds the named callbacks
/// that level files refer to ("PrintInfo", "FinalInfo", "StartInfo", "CompleteTest").
class TweenManager : public ISystem
{
public:
    /// The one instance, or null.
    static TweenManager* Get();
    /// Registers the "TweenCmp" creator and fills the callback table.
    explicit TweenManager(bool editorMode = false);
    bool IsEditorMode() const { return editorMode; }
    ~TweenManager() override;

    void Init() override { Clear(); }
    /// Updates every listed TweenCmp in list order.
    void Update(float dt) override;
    void Shutdown() override { Clear(); }
    std::string GetName() const override { return "TweenManager"; }

    /// Appends the component; false when it is listed already.
    bool RegisterComponent(TweenCmp* component);
    /// Takes the component out of the list; false when it was not listed.
    bool UnregisterComponent(TweenCmp* component);
    /// Empties the component list (the components stay).
    void Clear() { Components.clear(); }
    /// The callback of that name, or null.
    TweenCallback FindCallback(const std::string& name) const;
    /// Unbinds every channel of every tween that points into [begin, begin + size): called when a component
    /// whose floats tweens may drive goes away, so no tween writes through a dead pointer.
    void ReleaseTargetsIn(const void* begin, std::size_t size);
    /// Tweens whose targets are caller floats (types 9 to 13) are listed while they live, so that a
    /// component going away needs to look at those only.
    void TrackBound(Tween* tween);
    void ForgetBound(Tween* tween);
    /// Held by the update pass and while tweens bind: pooled objects may be freed on loader threads.
    std::recursive_mutex& BindingLock() { return lock; }

    std::map<std::string, TweenCallback> Callbacks;
    std::vector<TweenCmp*> Components;

private:
    const bool editorMode;
    std::unordered_set<Tween*> bound;
    std::recursive_mutex lock;
};

/// Unbinds the tweens that drive floats of the object (call from its destructor or Terminate).
template <class T>
void ReleaseTweenTargets(const T* object)
{
    if (TweenManager* manager = TweenManager::Get())
        manager->ReleaseTargetsIn(object, sizeof(T));
}
