// The in-engine editing tools: picking, moving, rotating and lifting the selection, the grid and box, the
// editor camera and the undo keys, run once per frame on the update thread.
#include "editor/EditorBehavior.h"

#include "core/InputManager.h"
#include "core/KeyCodes.h"
#include "core/WindowManager.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "graphics/RenderableSpecNorm.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/Geometry.h"
#include "tweens/PathNode.h"
#include "tweens/Tween.h"
#include "tweens/TweenCmp.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdio>

namespace
{
/// Snaps down to the step the way the grid does: the whole part minus its remainder (which keeps its sign).
float SnapToStep(float value, int step)
{
    // The step must not be 0, so callers check it first. With step 3, 7.6 becomes 7 and then 6,
    // while -7.4 becomes -8 and then -6, because the remainder of -8 is -2.
    const int whole = static_cast<int>(std::floor(value));
    return static_cast<float>(whole - whole % step);
}

bool ButtonDown(const InputManager& input, int button)
{
    return (input.mouseState.buttons[button] & 0x80) != 0;
}

bool ButtonWasDown(const InputManager& input, int button)
{
    return (input.previousMouseButtons[button] & 0x80) != 0;
}

bool ButtonHeld(const InputManager& input, int button)
{
    // The button must be down in both frames, so the frame of the press itself does not count as
    // held and a click is never also a drag.
    return input.InputEnabled() && ButtonDown(input, button) && ButtonWasDown(input, button);
}

bool ButtonReleased(const InputManager& input, int button)
{
    return input.InputEnabled() && !ButtonDown(input, button) && ButtonWasDown(input, button);
}

glm::vec3 GridColour(int colour)
{
    switch (colour)
    {
    case 1: return {1.0f, 0.0f, 0.0f};
    case 2: return {0.0f, 1.0f, 0.0f};
    case 3: return {0.0f, 0.0f, 1.0f};
    default: return {1.0f, 1.0f, 1.0f};
    }
}

glm::vec3 WorldPosition(const Transform& transform)
{
    // The fourth column of the matrix is its translation, which differs from transform.position
    // when a parent moves the object.
    return glm::vec3(transform.worldMatrix[3]);
}

glm::vec3 TurnAboutVertical(const glm::vec3& point, float degrees)
{
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)) * point;
}
}

void EditorBehavior::Update()
{
    // Markers are hidden every frame before the selection is looked at, so those of a former
    // selection disappear without extra bookkeeping.
    HidePathObjects();
    ProcessMessages();
    GraphicsManager* graphics = GraphicsManager::Get();
    InputManager* input = InputManager::Get();
    if (Transform* transform = SelectedTransform())
    {
        if (Selected->has("TweenCmp"))
            ShowPathObjects(Selected->has("TweenCmp"));
        DrawSelectionBox(*transform);
    }
    if (GridStep > 0)
        DrawGrid();
    // The methods called below dereference both singletons without a check of their own, so this
    // return has to stay ahead of them.
    if (!graphics || !input)
        return;
    // At most one of these branches runs per frame. A left drag that is not a move falls through
    // to the last one, where RotateByDrag handles it.
    if (Clicked())
        Pick();
    else if (Dragging())
        MoveSelection();
    else if (input->KeyIsTriggered(DIK_T))
        CycleRotationSnap();
    else if (Selected && EditingEnabled != 0)
        EditWithWheelAndKeys();
    // Runs after the edits above, so the text sent to the editor holds this frame's final
    // transform.
    ReportTransform();
    LookWithRightButton();
    if (EditingEnabled != 0)
    {
        MoveCameraWithKeys();
        UndoRedoKeys();
    }
    DeleteKey();
}

bool EditorBehavior::Clicked() const
{
    const InputManager& input = *InputManager::Get();
    return input.cursorInside && input.MouseIsTriggered(0) && EditingEnabled != 0 && !input.KeyIsPressed(DIK_LSHIFT);
}

bool EditorBehavior::Dragging() const
{
    const InputManager& input = *InputManager::Get();
    // Mode 3 lies outside the 0 to 2 that RotateByDrag turns, so one drag cannot both move and
    // rotate. Left shift separates it from a pick, which needs the key up.
    return input.cursorInside && ButtonHeld(input, 0) && Selected && GizmoMode == 3 && EditingEnabled != 0 &&
           input.KeyIsPressed(DIK_LSHIFT);
}

void EditorBehavior::ScreenRay(const Camera& camera, glm::vec3& origin, glm::vec3& direction) const
{
    const InputManager* input = InputManager::Get();
    const WindowManager* window = WindowManager::Get();
    const float halfWidth = 0.5f * static_cast<float>(window ? window->GetWidth() : WindowManager::DefaultWidth);
    const float halfHeight = 0.5f * static_cast<float>(window ? window->GetHeight() : WindowManager::DefaultHeight);
    const glm::vec2 cursor = input ? input->centredCursor : glm::vec2(0.0f);
    // Dividing by half the window size maps the centred cursor to -1..1: with a half width of 640,
    // a cursor x of 320 gives 0.5.
    const float x = cursor.x / halfWidth;
    const float y = cursor.y / halfHeight;
    const glm::mat4 inverseProjection = glm::inverse(camera.projection);
    const glm::mat4 inverseView = glm::inverse(camera.view);
    // Undoes the projection, divides by w to leave clip space, then undoes the view to get a world
    // point.
    auto unproject = [&](float depth) {
        glm::vec4 point = inverseProjection * glm::vec4(x, y, depth, 1.0f);
        point /= point.w;
        point = inverseView * point;
        return glm::vec3(point) / point.w;
    };
    origin = unproject(-1.0f);
    // Two depths under the same pixel define the ray. Its unit length makes the t used in
    // MoveSelection a world distance.
    direction = glm::normalize(unproject(0.0f) - origin);
}

void EditorBehavior::Pick()
{
    const Camera& camera = GraphicsManager::Get()->GetCurrentCamera();
    glm::vec3 origin, direction;
    ScreenRay(camera, origin, direction);
    Factory* factory = Factory::Get();
    float distance = camera.farPlane;
    const float d[3] = {direction.x, direction.y, direction.z};
    const float o[3] = {origin.x, origin.y, origin.z};
    GameObject* hit = factory ? factory->PickGameObject(d, o, &distance, camera.nearPlane) : nullptr;
    if (hit)
    {
        std::printf("Object named: %s selected\n", hit->Name.c_str());
        // Clicking the object that is already selected does not run Select again.
        if (static_cast<unsigned>(hit->Id) != SelectedId)
            Select(hit->Id);
        return;
    }
    // A miss clears the selection, but its transform text goes out first, since SelectedTransform
    // needs the old selection that Select(0) gives up.
    if (Transform* transform = SelectedTransform())
        OutPipe.Send(transform->GetEditorText());
    std::printf("Object unselected\n");
    GizmoMode = 3;
    Select(0);
}

void EditorBehavior::MoveSelection()
{
    Transform* transform = SelectedTransform();
    if (!transform)
        return;
    glm::vec3 origin, direction;
    ScreenRay(GraphicsManager::Get()->GetCurrentCamera(), origin, direction);
    // The direction has unit length, so this rejects rays within about 0.06 degrees of horizontal,
    // which would meet the plane extremely far away or not at all.
    if (std::fabs(direction.y) <= 0.001f)
        return;
    const glm::vec3 world = WorldPosition(*transform);
    float t = 0.0f;
    // The plane is horizontal and passes through the object's world position, so a drag changes x
    // and z and keeps the height.
    if (!RayPlaneIntersect(glm::vec3(0.0f, 1.0f, 0.0f), world, origin, direction, t))
        return;
    const glm::vec3 hit = origin + t * direction;
    // Turns a world hit back into the stored position. With world x 12 and stored x 2 the offset
    // is -10, so a hit at x 15 stores 5.
    const glm::vec3 offset = transform->position - world;
    transform->position = hit + offset;
    if (GridStep == 0)
        return;
    if (!RotatedGrid)
    {
        transform->position.x = SnapToStep(transform->position.x, GridStep);
        transform->position.z = SnapToStep(transform->position.z, GridStep);
        return;
    }
    // The hit is turned so that the rotated grid lines up with the axes, snapped there and turned
    // back. With a RotationSnap of 90 and step 2, x 7.6, z 4.2 turns to x 4.2, z -7.6, snaps to 4
    // and -8, and returns as x 8, z 4.
    glm::vec3 turned = TurnAboutVertical(hit, static_cast<float>(RotationSnap));
    turned.x = SnapToStep(turned.x, GridStep);
    turned.z = SnapToStep(turned.z, GridStep);
    const glm::vec3 snapped = TurnAboutVertical(turned, -static_cast<float>(RotationSnap));
    // The snapped point is where the object should be in the world; a parent's offset is kept.
    transform->position.x = snapped.x + offset.x;
    transform->position.z = snapped.z + offset.z;
}

void EditorBehavior::CycleRotationSnap()
{
    // Cycles 90, 5, 45 and back to 90; any other starting value also goes to 90. The editor is
    // told at once, for example with "SNAP_5#".
    RotationSnap = RotationSnap == 90 ? 5 : RotationSnap == 5 ? 45 : 90;
    OutPipe.Send("SNAP_" + std::to_string(RotationSnap) + "#");
}

void EditorBehavior::EditWithWheelAndKeys()
{
    InputManager& input = *InputManager::Get();
    if (input.mouseState.wheel != 0)
        ChangeHeight(input.mouseState.wheel);
    static const char* const messages[] = {"ROT_X#", "ROT_Y#", "ROT_Z#", "TRANSLATE#"};
    const int axisKeys[] = {DIK_X, DIK_Y, DIK_Z, DIK_R};
    bool keyUsed = false;
    // The index ties the three together: key, message and the mode given to SetRotationAxis. The
    // first triggered key wins, so one frame sends at most one of these messages.
    for (int axis = 0; axis < 4 && !keyUsed; ++axis)
        if (input.KeyIsTriggered(axisKeys[axis]))
        {
            SetRotationAxis(axis);
            OutPipe.Send(messages[axis]);
            keyUsed = true;
        }
    if (!keyUsed && input.KeyIsTriggered(DIK_G))
    {
        // Cycles the grid through off, 2 and 3. The vertical step follows it, so wheel moves snap
        // to the same spacing.
        GridStep = GridStep == 0 ? 2 : GridStep == 2 ? 3 : 0;
        VerticalStep = GridStep;
    }
    RotateByDrag();
}

void EditorBehavior::ChangeHeight(int wheel)
{
    Transform* transform = SelectedTransform();
    if (!transform)
        return;
    float& y = transform->position.y;
    if (VerticalStep != 0)
    {
        // A wheel value of 120 adds one whole step: with step 2, y goes from 4 to 6. Without a
        // step the same value adds 0.12.
        y += static_cast<float>(wheel) * 0.008333334f * static_cast<float>(VerticalStep);
        y = SnapToStep(y, VerticalStep);
    }
    else
        y += static_cast<float>(wheel) * 0.001f;
}

void EditorBehavior::RotateByDrag()
{
    const InputManager& input = *InputManager::Get();
    Transform* transform = SelectedTransform();
    if (!input.cursorInside || !ButtonHeld(input, 0) || !transform)
        return;
    float angle = static_cast<float>(input.mouseState.x) * 0.33333334f;
    if (RotationSnap != 0)
    {
        // The scaled angle is cut to a multiple of the snap, toward zero for both signs. With a
        // snap of 45, a mouse x of 4 gives 60 and then 45, while 2 gives 30 and then 0.
        const int whole = static_cast<int>(angle * static_cast<float>(RotationSnap));
        angle = static_cast<float>(whole - whole % RotationSnap);
    }
    std::printf("%f\n", angle);
    // GizmoMode is used below as an index into a three-part vector, so other modes must leave
    // here.
    if (GizmoMode < 0 || GizmoMode > 2)
        return;
    glm::vec3 euler(0.0f);
    euler[GizmoMode] = angle * 0.017453292f;
    // Multiplying on the right turns the object about its own axes rather than the world's.
    transform->rotation = transform->rotation * glm::quat(euler);
}

void EditorBehavior::ReportTransform()
{
    const InputManager& input = *InputManager::Get();
    const bool released = ButtonReleased(input, 0);
    // Reports when the left button is let go or the wheel turns, not on every frame of a drag.
    if (!(released || input.mouseState.wheel != 0) || EditingEnabled == 0 || !input.cursorInside)
        return;
    Transform* transform = SelectedTransform();
    if (!transform)
        return;
    OutPipe.Send("COMP#" + transform->GetEditorText());
    // A move drag needs left shift, so releasing the button with the key still down also saves a
    // backup.
    if (input.KeyIsPressed(DIK_LSHIFT) && Factory::Get())
        Factory::Get()->SaveBackup();
}

void EditorBehavior::LookWithRightButton()
{
    const InputManager& input = *InputManager::Get();
    if (EditingEnabled == 0 || !input.cursorInside)
        return;
    Camera& camera = GraphicsManager::Get()->GetCurrentCamera();
    const glm::vec2 cursor = input.centredCursor;
    // The press frame only records the starting point, so the view does not jump when the drag
    // begins.
    if (input.MouseIsTriggered(1))
    {
        LookStartX = cursor.x;
        LookStartY = cursor.y;
        RightDrag = true;
        return;
    }
    if (!ButtonHeld(input, 1))
    {
        RightDrag = false;
        return;
    }
    // A quarter degree per cursor unit: moving 40 to the right gives a yaw of -10 degrees.
    const float yaw = 0.25f * (LookStartX - cursor.x);
    const float pitch = 0.25f * (LookStartY - cursor.y);
    glm::vec3 direction = glm::normalize(camera.direction);
    const glm::vec3 axis = glm::cross(camera.up, direction);
    // Near the poles the pitch axis vanishes and the view would turn into NaN: the pitch step stops short of them.
    if (glm::length(axis) > 0.0001f)
    {
        const glm::vec3 pitched = glm::normalize(glm::angleAxis(glm::radians(pitch), glm::normalize(axis)) * direction);
        // A pitch step that would end beyond about 82 degrees up or down is dropped whole; the yaw
        // below still applies.
        if (std::fabs(pitched.y) < 0.99f)
            direction = pitched;
    }
    if (camera.up.y < 0.0f)
        direction = direction.y > 0.0f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(0.0f, -1.0f, 0.0f);
    // Yaw turns about the world's vertical, so it leaves direction.y, and with it the pitch limit,
    // unchanged.
    direction = glm::normalize(glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)) * direction);
    camera.SetTarget(camera.eye + direction);
    camera.UpdateMatrices();
    // The start follows the cursor, so each frame turns only by the movement since the last one.
    LookStartX = cursor.x;
    LookStartY = cursor.y;
}

void EditorBehavior::MoveCameraWithKeys()
{
    const InputManager& input = *InputManager::Get();
    Camera& camera = GraphicsManager::Get()->GetCurrentCamera();
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    auto move = [&](const glm::vec3& step) {
        camera.eye += step;
        // The target moves along with the eye; otherwise the camera would swing round its old
        // target.
        camera.target = camera.eye + camera.direction;
    };
    glm::vec3 flat(camera.direction.x, 0.0f, camera.direction.z);
    // Looking straight up or down leaves no horizontal part, and normalising a zero vector would
    // give NaN. W and S then do nothing.
    if (glm::length(flat) > 0.0f)
        flat = glm::normalize(flat);
    const glm::vec3 side = glm::cross(camera.direction, up);
    if (input.KeyIsPressed(DIK_W))
        move(flat);
    if (input.KeyIsPressed(DIK_S))
        move(-flat);
    if (input.KeyIsPressed(DIK_A))
        move(-side);
    if (input.KeyIsPressed(DIK_D))
        move(side);
    if (input.KeyIsPressed(DIK_E))
        move(up);
    if (input.KeyIsPressed(DIK_Q))
        move(-up);
}

void EditorBehavior::UndoRedoKeys()
{
    const InputManager& input = *InputManager::Get();
    if (!input.KeyIsPressed(DIK_LCONTROL))
        return;
    if (input.KeyIsTriggered(DIK_Z))
        Undo();
    else if (input.KeyIsTriggered(DIK_Y))
        Redo();
}

void EditorBehavior::DeleteKey()
{
    if (InputManager::Get()->KeyIsTriggered(DIK_DELETE) && Selected)
        DeleteSelected();
}

void EditorBehavior::DrawGrid()
{
    GraphicsManager* graphics = GraphicsManager::Get();
    // A step of 0 would make the loop below endless.
    if (!graphics || GridStep <= 0)
        return;
    glm::vec3 centre(0.0f);
    if (Transform* transform = SelectedTransform())
        centre = transform->position;
    const glm::vec3 colour = GridColour(GridColor);
    // Lines run 1000 units each way from the selection, or from the origin without one, at height
    // 0. Step 2 gives 1001 positions and so 2002 lines per frame.
    for (int i = -1000; i <= 1000; i += GridStep)
    {
        const float at = static_cast<float>(i);
        graphics->DrawLine({centre.x + at, 0.0f, centre.z - 1000.0f}, {centre.x + at, 0.0f, centre.z + 1000.0f}, colour);
        graphics->DrawLine({centre.x - 1000.0f, 0.0f, centre.z + at}, {centre.x + 1000.0f, 0.0f, centre.z + at}, colour);
    }
}

void EditorBehavior::DrawSelectionBox(Transform& transform)
{
    GraphicsManager* graphics = GraphicsManager::Get();
    if (!graphics)
        return;
    const float s = 1.3f;
    const glm::vec3 local[8] = {{-s, -s, s}, {s, -s, s}, {s, s, s}, {-s, s, s},
                                {-s, -s, -s}, {s, -s, -s}, {s, s, -s}, {-s, s, -s}};
    glm::vec3 corners[8];
    // The corners go through the world matrix, so the box follows the object's rotation, scale and
    // parent.
    for (int i = 0; i < 8; ++i)
        corners[i] = glm::vec3(transform.worldMatrix * glm::vec4(local[i], 1.0f));
    static const int triangles[36] = {0, 1, 2, 2, 3, 0, 3, 2, 6, 6, 7, 3, 7, 6, 5, 5, 4, 7,
                                      4, 5, 1, 1, 0, 4, 4, 0, 3, 3, 7, 4, 1, 5, 6, 6, 2, 1};
    const glm::vec3 red(1.0f, 0.0f, 0.0f);
    // Only two edges of each triangle are drawn. The third, from the last index to the first, is
    // the diagonal of a face and is left out.
    for (int t = 0; t < 36; t += 3)
    {
        graphics->DrawLine(corners[triangles[t]], corners[triangles[t + 1]], red);
        graphics->DrawLine(corners[triangles[t + 1]], corners[triangles[t + 2]], red);
    }
}

void EditorBehavior::HidePathObjects()
{
    for (GameObject* marker : PathMarkers)
        if (auto* renderable = static_cast<RenderableSpecNorm*>(marker->has("RenderableSpecNorm")))
            renderable->Visible = false;
}

void EditorBehavior::ShowPathObjects(Component* component)
{
    auto* tweens = static_cast<TweenCmp*>(component);
    // One iterator serves all tweens, so markers are handed out in node order: with 4 markers and
    // tweens of 3 and 2 nodes, the last node gets none.
    auto marker = PathMarkers.begin();
    for (Tween* tween : tweens->Tweens)
        for (PathNode* node : tween->Nodes)
        {
            if (marker == PathMarkers.end())
                return;  // the remaining nodes get no marker
            if (auto* transform = static_cast<Transform*>((*marker)->has("Transform")))
            {
                transform->position = node->transform.position;
                transform->scale = node->transform.scale;
                transform->rotation = node->transform.rotation;
            }
            // Markers are placed either way, but stay hidden, as HidePathObjects left them, unless
            // ShowPathNodes is set.
            if (ShowPathNodes)
                if (auto* renderable = static_cast<RenderableSpecNorm*>((*marker)->has("RenderableSpecNorm")))
                {
                    renderable->Visible = true;
                    std::printf("showpathobjects\n");
                }
            ++marker;
        }
}
