#pragma once

#include "objects/PooledComponent.h"

#include <string>
#include <vector>

class Tween;

/// Holds the tweens of one object: owns, updates and deletes them, reads and writes them in level files,
/// and gives the editor link their text. Its file form nests tweens and path nodes, which a field table
/// cannot describe, so it reads and writes itself.
class TweenCmp : public PooledComponent<TweenCmp>
{
public:
    static constexpr const char* TypeName = "TweenCmp";

    /// Leaves the TweenManager and deletes every tween.
    ~TweenCmp() override;
    /// Joins the TweenManager, then starts every tween in the list.
    void Init() override;
    void Terminate() override {}
    /// Deletes the queued tweens, then updates every tween in list order (new ones too).
    void Update(float dt) override;
    /// Reads every "Tween" child.
    void Deserialize(Serializer& reader) override;
    /// Writes "TweenCmp" unless it would hold no tween (tweens of types 9 to 13 are not written).
    void Serialize(Deserializer& writer) override;
    Component* NewInstance() override { return nullptr; }
    /// "Tween#" then each tween's "Tw#...#EndTw".
    std::string GetEditorText() override;

    /// Appends a tween made by CreateTween or the reader; it gets the current count as its Id.
    void AddTween(Tween* tween);
    /// The first tween whose Name is exactly the text, or null.
    Tween* FindTween(const std::string& name) const;
    /// Applies "Tw#id#body#EndTw" entries from the index on to the tweens with those ids; advances the index.
    void ParseEditorText(const std::string& text, int& index);
    /// Queues the tween for deletion at the next update (once, however often it is queued).
    void QueueDelete(Tween* tween);
    /// Leaves the TweenManager's list when listed.
    void Unregister();

    std::vector<Tween*> Tweens;
    std::vector<Tween*> DeleteList;

private:
    void DeleteQueued();
};
