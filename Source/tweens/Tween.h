#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class Camera;
class Deserializer;
class EditorTokens;
class GameObject;
class PathNode;
class Serializer;
class Transform;
class TweenCmp;

/// A tween's start, update or completion hook; always called with the object stored beside it.
using TweenCallback = void (*)(GameObject*);

/// What a tween's channels address (the value of `Tween::TweenType`).
namespace TweenType
{
enum : int
{
    MoveTo = 0,           // "x", "y", "z" of the Transform position, to the amounts
    MoveBy = 1,           // the same, by the amounts
    ScaleTo = 2,          // "x", "y", "z" of the Transform scale
    ScaleBy = 3,
    RotateTo = 4,         // "x", "y", "z", "w" of the rotation quaternion
    RotateBy = 5,         // to current * normalised (x, y, z, w) of the amounts
    ColumnMeshBy = 6,     // "x", "y", "z" of the column mesh position
    ColumnMeshTo = 7,
    Path = 8,             // along the tween's PathNodes
    ValueBy = 9,          // the floats the caller puts into Targets
    ValueTo = 10,
    QuatFromIdentity = 11, // caller-bound "x", "y", "z", "w" from the identity to the amounts' quaternion
    AddBy = 12,           // like ValueBy, but adds each frame's change (several may drive one float)
    AddTo = 13,
};
}

/// The curve of a tween (the value of `Tween::EaseType`); 16 to 18 have no curve.
namespace EaseType
{
enum : int
{
    Linear = 0,
    QuadIn = 1,
    QuadOut = 2,
    QuadInOut = 3,
    CubicIn = 4,
    CubicOut = 5,
    CubicInOut = 6,
    SineIn = 7,
    SineOut = 8,
    SineInOut = 9,
    ExpoIn = 10,
    ExpoOut = 11,
    ExpoInOut = 12,
    CircIn = 13,
    CircOut = 14,
    CircInOut = 15,
    BounceIn = 19,
    BounceOut = 20,
    BounceInOut = 21,
    PathSpline = 22, // path tweens only: Catmull-Rom through the nodes
};
}

/// How a tween repeats (the value of `Tween::LoopType`); any other value neither wraps nor finishes.
namespace LoopType
{
enum : int
{
    Once = 0,     // runs one time, then finishes
    PingPong = 1, // to the end values and back, for ever
    Loop = 2,     // from the start values to the end values, for ever
};
}

/// The eased value at time t of a run from b to b + c over d. With loop type PingPong and back set,
/// the curve runs from b + c to b. Types without a curve give d.
float Ease(int easeType, float t, float b, float c, float d, int loopType, bool back);

/// Animates float channels of one object over time. Made by CreateTween (or a level file), filled by the
/// caller, started with Start, updated and deleted by its TweenCmp.
class Tween
{
public:
    Tween();
    /// Deletes the path nodes.
    ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    /// Binds the channels and records start values and changes; call once after filling the tween.
    void Start();
    /// Stops the tween where it is: no final values, no callback; deleted at the Owner's next update.
    void Remove();
    /// Advances by the frame time in seconds (called by TweenCmp::Update only).
    void Update(float dt);
    /// Wraps or finishes the run after the time step (at most one wrap per frame).
    void StepLoop();
    /// Writes the eased value of every channel.
    void Apply();
    /// Rewinds to the start values, paused (editor mode).
    void Reset();
    /// The constant text "Tween" (what scripts see).
    std::string GetName() const { return "Tween"; }
    /// Stores the value in Duration (what scripts see); EaseType is left unchanged.
    void SetEaseType(float value) { Duration = value; }

    /// Appends a node with the next index and makes this a path tween.
    void AddPathNode(PathNode* node);
    /// One step along the path: advances within the segment and writes the spline point.
    void UpdatePath(float dt);
    /// Appends a node 200 units in front of the current camera (editor mode).
    void AddNodeAtCamera();
    /// The node AddNodeAtCamera adds, for that camera: 2 s, eye + 200 along the view, scale 5.
    void AddNodeInFrontOf(const Camera& camera);
    /// Removes and deletes the first node with that index; nothing when there is none.
    void RemoveNode(int index);

    /// Reads the children of a "Tween" element.
    void Deserialize(Serializer& reader);
    /// Writes a "Tween" element; nothing for types 9 to 13, whose targets are code variables.
    void Serialize(Deserializer& writer) const;
    /// "Tw#id#name#...#EndTw" for the editor link.
    std::string GetEditorText() const;
    /// Applies an editor body ("name#N#type#T#x#v#..."); never restarts the tween.
    void ParseEditorText(const std::string& body);

    /// Removes the keys whose target lies in [begin, begin + size), so nothing is written there again.
    /// Returns true when a key was removed.
    bool UnbindTargetsIn(const void* begin, std::size_t size);

    std::string Name = "UNDEFINED";
    int TweenType = TweenType::MoveBy;
    std::map<std::string, float> Amounts;
    int LoopType = LoopType::Once;
    int EaseType = EaseType::Linear;
    float Duration = 0.0f;
    TweenCallback OnComplete = nullptr;
    GameObject* OnCompleteObject = nullptr;
    TweenCallback OnUpdate = nullptr;
    GameObject* OnUpdateObject = nullptr;
    TweenCallback OnStart = nullptr;
    GameObject* OnStartObject = nullptr;
    GameObject* Target = nullptr;
    TweenCmp* Owner = nullptr;
    /// The TweenManager's mode when the tween was made: an editor tween starts paused, takes nodes from keys
    /// and rewinds instead of ending.
    const bool editorMode;
    bool Paused = false;
    bool Back = false;
    bool Finished = false;
    bool Reversed = false;
    bool ReturnToStartPoint = false;
    unsigned Id = 0;
    /// The float written for each channel key; types 9 to 13 take the caller's addresses.
    std::map<std::string, float*> Targets;
    float Delay = 0.0f;
    bool DelayPassed = true;
    Transform* TargetTransform = nullptr;
    std::map<std::string, float> Deltas;
    std::map<std::string, float> Starts;
    float Elapsed = 0.0f;
    float PrevElapsed = 0.0f;
    int NodeIndex = 0;
    std::vector<PathNode*> Nodes;
    int NodeCounter = 0;

    /// False for types 9 to 13: their targets are code variables a file cannot bring back.
    bool IsWritten() const;

private:
    void ReadElement(Serializer& reader, const std::string& tag);
    void ParseNodeText(const std::string& body, EditorTokens& tokens);
    void BindChannels();
    void BindKey(const std::string& key, float* target, float start, float change);
    void BindVector(float* values, bool relative);
    void BindRotation(bool relative);
    void BindCallerTargets(bool relative);
    void BindQuatFromIdentity();
    void CollectChannels();
    void AddNodeOnKey();
    void RunDelay(float dt);
    bool Wrap();
    void Finish();
    void WriteFinalValues();
    void SnapToEndNode();
    bool AdvanceSegment(float d);
    void WriteSplinePoint();
    void WriteNode(const PathNode& node);

    /// The object's column mesh position (three floats), or null.
    float* ColumnMesh = nullptr;
    /// What an additive tween added to one key, the value it left there, and whether anything else wrote it.
    struct AdditiveTrack
    {
        float added = 0.0f;
        float left = 0.0f;
        bool written = false;
        bool shared = false;
    };
    /// One key of Amounts with its target, start and change, gathered by Start so the per-frame pass walks
    /// a flat list instead of four maps.
    struct Channel
    {
        float* target = nullptr;
        float start = 0.0f;
        float change = 0.0f;
        AdditiveTrack additive;
    };
    void AddStep(Channel& channel, float step);
    void FinishAdditive(Channel& channel);
    std::vector<Channel> channels;
};

/// A new tween on the object, not yet started; the object gets a "TweenCmp" when it has none.
Tween* CreateTween(GameObject* object);

