// Picking, moving, rotating and lifting with snapping, the grid, the editor camera and the editing keys, driven
// by mouse and key states set on the real input system, one editor frame at a time.
#include "EditorFixture.h"

#include "core/InputManager.h"
#include "core/KeyCodes.h"
#include "core/WindowManager.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <set>

namespace
{
// DirectInput marks a pressed key or button by the high bit of its byte, and the input system's
// arrays are filled in the same way.
constexpr std::uint8_t Down = 0x80;

/// One frame of input: what is down now and what was down in the frame before.
struct Frame
{
    // The two states together make the event: down now but not before is a press, down in both is
    // a hold, and down only before is a release.
    std::set<int> keys;
    std::set<int> previousKeys;
    bool left = false, previousLeft = false;
    bool right = false, previousRight = false;
    int dx = 0;
    int wheel = 0;
    glm::vec2 cursor{0.0f};
};
}

// Writes key and mouse states straight into the input system and calls the editor's Update() once
// for each frame, so the editor sees exactly what a test describes. The helpers Click, HeldLeft,
// ReleasedLeft and KeyDown build such frames, CursorOver aims them at a world point, and Step runs
// one and collects the replies.
class EditorEditingTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        Camera& camera = engine->graphicsManager->GetCurrentCamera();
        // Looking down on the level from above, so the ground plane fills the view.
        camera.SetPositionAndTarget(glm::vec3(0, 60, 40), glm::vec3(0, 0, 0));
        // CursorOver() reads the view and projection matrices, so they have to match the new
        // camera position before the first test frame.
        camera.UpdateMatrices();
        // Messages still on their way from loading are drained here, or the first Step() would
        // return them as its own.
        client->ReceiveUntilQuiet(50);
    }

    /// Runs one editor frame with that input and returns what the editor was sent.
    std::vector<std::string> Step(const Frame& frame)
    {
        StepQuietly(frame);
        return Settle();
    }
    /// The same without waiting for replies.
    void StepQuietly(const Frame& frame)
    {
        InputManager& input = *engine->inputManager;
        // Both key arrays are cleared, so the previous state is what the frame says and not what
        // the last step left.
        input.keys.fill(0);
        input.previousKeys.fill(0);
        for (int key : frame.keys)
            input.keys[key] = Down;
        for (int key : frame.previousKeys)
            input.previousKeys[key] = Down;
        input.mouseState = {};
        input.mouseState.buttons[0] = frame.left ? Down : 0;
        input.mouseState.buttons[1] = frame.right ? Down : 0;
        input.previousMouseButtons = {};
        input.previousMouseButtons[0] = frame.previousLeft ? Down : 0;
        input.previousMouseButtons[1] = frame.previousRight ? Down : 0;
        // The horizontal movement is separate from the cursor position: rotating uses the
        // movement, picking and moving use the cursor.
        input.mouseState.x = frame.dx;
        input.mouseState.wheel = frame.wheel;
        input.centredCursor = frame.cursor;
        input.cursorInside = true;
        // The editor adds its lines during Update(), so the lists are emptied first and a test
        // counts the lines of one frame only.
        engine->graphicsManager->linePoints3D.clear();
        engine->graphicsManager->lineColours3D.clear();
        editor->Update();
    }

    /// The centred cursor position over a world point.
    glm::vec2 CursorOver(const glm::vec3& point)
    {
        const Camera& camera = engine->graphicsManager->GetCurrentCamera();
        // The point is projected and divided by w into the range -1 to 1, then scaled by half the
        // window. At a width of 1280, a clip x of 0.5 becomes 320 pixels right of the centre.
        glm::vec4 clip = camera.projection * camera.view * glm::vec4(point, 1.0f);
        clip /= clip.w;
        const float halfWidth = 0.5f * static_cast<float>(engine->windowManager->GetWidth());
        const float halfHeight = 0.5f * static_cast<float>(engine->windowManager->GetHeight());
        return {clip.x * halfWidth, clip.y * halfHeight};
    }

    // previousLeft stays false, which makes this a fresh press and not a drag.
    Frame Click(const glm::vec2& cursor)
    {
        Frame frame;
        frame.left = true;
        frame.cursor = cursor;
        return frame;
    }
    // Button and keys are down in both frames, so the editor sees a drag in progress and no new
    // press.
    static Frame HeldLeft(const glm::vec2& cursor, std::set<int> keys = {})
    {
        Frame frame;
        frame.left = frame.previousLeft = true;
        frame.cursor = cursor;
        frame.keys = frame.previousKeys = keys;
        return frame;
    }
    // The cursor stays at the default centre, so a release that still moved the object would show
    // in its position.
    static Frame ReleasedLeft(std::set<int> keys = {})
    {
        Frame frame;
        frame.previousLeft = true;
        frame.keys = frame.previousKeys = keys;
        return frame;
    }
    // The key goes into the present frame alone, which makes it a new press, while held keys such
    // as Control count as down in both.
    static Frame KeyDown(int key, std::set<int> held = {})
    {
        Frame frame;
        frame.keys = held;
        frame.previousKeys = held;
        frame.keys.insert(key);
        return frame;
    }
};

TEST_F(EditorEditingTest, AClickOnEmptySpaceWithNothingSelectedUnselectsAndSaysSo)
{
    Run("SELECTED#0#$");
    // The mode is moved away from 3 first, so that the reset by the click can be seen.
    editor->GizmoMode = 1;
    const auto sent = Step(Click(CursorOver(glm::vec3(-300, 0, -300))));
    EXPECT_EQ(sent, (std::vector<std::string>{"SELECTED#0#$"}));
    EXPECT_EQ(editor->GizmoMode, 3);
}

TEST_F(EditorEditingTest, AClickOnAnObjectSelectsItThenSendsItsComponents)
{
    Run("SELECTED#0#$");
    const auto sent = Step(Click(CursorOver(TransformOf("Lamp")->position)));
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], "SELECTED#" + std::to_string(IdOf("Lamp")) + "#$");
    // One message is the selection and the rest are components, hence the size minus 1.
    EXPECT_EQ(static_cast<int>(sent.size()) - 1, static_cast<int>(Object("Lamp")->Components.size()));
    EXPECT_EQ(editor->Selected, Object("Lamp"));

    // Lamp is still selected from the first click, which is why this one sends a Transform text
    // ahead of the empty selection.
    const auto away = Step(Click(CursorOver(glm::vec3(-300, 0, -300))));
    ASSERT_EQ(away.size(), 2u) << "the Transform text without prefix, then the empty selection";
    EXPECT_EQ(away[0].rfind("TransformCmp#", 0), 0u) << away[0];
    EXPECT_EQ(away[1], "SELECTED#0#$");
}

TEST_F(EditorEditingTest, AShiftDragMovesOnTheGroundPlaneSnappedToTheGridAndTheReleaseBacksUp)
{
    Select("Lamp");
    // The expected position depends on this default step, so a changed default stops the test
    // here.
    ASSERT_EQ(editor->GridStep, 5);
    // Snapping cuts towards zero: 12.7 / 5 = 2.54 gives 2 steps, which is 10, and -3.2 / 5 = -0.64
    // gives 0.
    Step(HeldLeft(CursorOver(glm::vec3(12.7f, 0, -3.2f)), {DIK_LSHIFT}));
    EXPECT_EQ(TransformOf("Lamp")->position, glm::vec3(10, 0, 0));
    // The drag itself writes no backup; the release does, so one drag is one undo step.
    EXPECT_TRUE(Backups().empty());
    const auto sent = Step(ReleasedLeft({DIK_LSHIFT}));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rfind("COMP#TransformCmp#pos#10#0#0#", 0), 0u) << sent[0];
    EXPECT_EQ(Backups().size(), 1u);
}

TEST_F(EditorEditingTest, ADragWithoutShiftMovesNothingButTheReleaseStillReports)
{
    Select("Lamp");
    Step(HeldLeft(CursorOver(glm::vec3(30, 0, -10))));
    EXPECT_EQ(TransformOf("Lamp")->position, glm::vec3(10, 0, 0));
    const auto sent = Step(ReleasedLeft());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rfind("COMP#TransformCmp#", 0), 0u);
    EXPECT_TRUE(Backups().empty());
}

TEST_F(EditorEditingTest, TheRotatedGridSnapsInTheTurnedFrame)
{
    Select("Lamp");
    Run("ROTATEGRID#1#$");
    // The rotated grid is turned by the rotation snap angle, so this sets the 90 degrees worked
    // through below.
    Run("SNAP_90#$");
    // Turned by 90 degrees, (12.7, 0, -3.2) becomes (-3.2, 0, -12.7), snaps to (0, 0, -10) and turns back to (10, 0, 0).
    Step(HeldLeft(CursorOver(glm::vec3(12.7f, 0, -3.2f)), {DIK_LSHIFT}));
    const glm::vec3 at = TransformOf("Lamp")->position;
    EXPECT_NEAR(at.x, 10.0f, 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
}

TEST_F(EditorEditingTest, TheWheelLiftsInStepsOrFreely)
{
    Select("Lamp");
    Frame wheel;
    // 120 is one notch of the wheel. With the step at 5 it lifts by 5; with the step at 0 it lifts
    // by 120 * 0.001 = 0.12.
    wheel.wheel = 120;
    Step(wheel);
    EXPECT_FLOAT_EQ(TransformOf("Lamp")->position.y, 5.0f);
    // The height goes back to 0, so the free lift is measured alone.
    TransformOf("Lamp")->position.y = 0.0f;
    editor->VerticalStep = 0;
    const auto sent = Step(wheel);
    EXPECT_NEAR(TransformOf("Lamp")->position.y, 0.12f, 1e-6f);
    EXPECT_EQ(sent.size(), 1u) << "a wheel step reports the Transform";
}

TEST_F(EditorEditingTest, DraggingRotatesInWholeSnapSteps)
{
    struct Case
    {
        int snap;
        int dx;
        float degrees;
    };
    // The cases amount to one snap step for every 3 units of movement, with the remainder dropped:
    // 3 gives one step, 2 gives none, and -6 gives two steps back, which is -90 degrees at a snap
    // of 45.
    const Case cases[] = {{45, 3, 45.0f}, {45, 2, 0.0f}, {5, 3, 5.0f}, {45, -6, -90.0f}};
    Select("Lamp");
    Run("ROT_Y#$");
    for (const Case& c : cases)
    {
        // Each case starts without rotation, because a drag adds to the rotation already there.
        TransformOf("Lamp")->rotation = glm::quat(1, 0, 0, 0);
        editor->RotationSnap = c.snap;
        Frame drag = HeldLeft(glm::vec2(0.0f));
        drag.dx = c.dx;
        Step(drag);
        const glm::quat expected = glm::quat(glm::vec3(0, glm::radians(c.degrees), 0));
        const glm::quat got = TransformOf("Lamp")->rotation;
        // q and -q are the same rotation, so the absolute dot product is compared with 1 and not
        // the four parts.
        EXPECT_NEAR(std::fabs(glm::dot(got, expected)), 1.0f, 1e-5f) << c.snap << " " << c.dx;
    }
}

TEST_F(EditorEditingTest, KeysCycleTheSnapAndTheGridAndPickTheAxis)
{
    std::vector<std::string> snaps;
    for (int i = 0; i < 3; ++i)
    {
        auto sent = Step(KeyDown(DIK_T));
        snaps.insert(snaps.end(), sent.begin(), sent.end());
        Step(Frame{});
    }
    // The cycle starts from the default of 45, so the first press gives 90, and the third comes
    // back round to 45.
    EXPECT_EQ(snaps, (std::vector<std::string>{"SNAP_90#$", "SNAP_5#$", "SNAP_45#$"}));

    Select("Lamp");
    std::vector<int> steps;
    for (int i = 0; i < 4; ++i)
    {
        Step(KeyDown(DIK_G));
        steps.push_back(editor->GridStep);
        EXPECT_EQ(editor->VerticalStep, editor->GridStep);
        Step(Frame{});
    }
    // From the default 5 the first press wraps to 0, then come 2 and 3, and the fourth press is
    // back at 0.
    EXPECT_EQ(steps, (std::vector<int>{0, 2, 3, 0}));

    EXPECT_EQ(Step(KeyDown(DIK_X)), (std::vector<std::string>{"ROT_X#$"}));
    EXPECT_EQ(editor->GizmoMode, 0);
    Step(Frame{});
    EXPECT_EQ(Step(KeyDown(DIK_R)), (std::vector<std::string>{"TRANSLATE#$"}));
    EXPECT_EQ(editor->GizmoMode, 3);
}

TEST_F(EditorEditingTest, TheGridHas2002LinesAtStep2AroundTheSelection)
{
    Run("SELECTED#0#$");
    Run("GRID#2#$");
    Step(Frame{});
    // The grid reaches 1000 units each way, so step 2 gives 2000 / 2 + 1 = 1001 lines in each
    // direction, 2002 in all, with two points each.
    EXPECT_EQ(engine->graphicsManager->linePoints3D.size(), 4004u);
    Select("Lamp");
    Step(Frame{});
    const auto& points = engine->graphicsManager->linePoints3D;
    EXPECT_EQ(points.size(), 4004u + 48u) << "and the selection box: 24 red segments";
    // The grid is added after the selection box, so the last point is a grid point: Lamp's x of 10
    // plus the reach of 1000.
    EXPECT_EQ(points.back().x, 10.0f + 1000.0f) << "the grid is centred on the selection";
    EXPECT_EQ(engine->graphicsManager->lineColours3D.back(), glm::vec3(0, 1, 0));
    // Step 0 draws no grid at all, which leaves the 48 points of the box.
    Run("GRID#0#$");
    Step(Frame{});
    EXPECT_EQ(engine->graphicsManager->linePoints3D.size(), 48u);
}

TEST_F(EditorEditingTest, TheRightButtonLookStopsShortOfThePoles)
{
    Camera& camera = engine->graphicsManager->GetCurrentCamera();
    // previousRight is false in this first frame, which is what starts the look; the frames in the
    // loop hold the button.
    Frame press;
    press.right = true;
    Step(press);
    EXPECT_TRUE(editor->RightDrag);
    for (int frame = 0; frame < 200; ++frame)
    {
        Frame look;
        look.right = look.previousRight = true;
        // The cursor moves 40 further in every frame, 8000 in all, far more than it takes to reach
        // the limit.
        look.cursor = glm::vec2(0.0f, -40.0f * static_cast<float>(frame + 1));
        StepQuietly(look);
        // Looking straight up or down would make the view parallel to the up axis, and the
        // sideways vector could then no longer be normalised.
        ASSERT_TRUE(std::isfinite(camera.direction.x) && std::isfinite(camera.direction.y)) << frame;
        ASSERT_LT(std::fabs(camera.direction.y), 0.995f) << frame;
    }
    Step(Frame{});
    EXPECT_FALSE(editor->RightDrag);
}

TEST_F(EditorEditingTest, CameraKeysFlyTheEye)
{
    Camera& camera = engine->graphicsManager->GetCurrentCamera();
    const glm::vec3 start = camera.eye;
    Frame up;
    // The key is down in both frames, so flying works while a key is held, by one unit a frame.
    up.keys = up.previousKeys = {DIK_E};
    Step(up);
    EXPECT_FLOAT_EQ(camera.eye.y, start.y + 1.0f);
    Frame forward;
    forward.keys = forward.previousKeys = {DIK_W};
    Step(forward);
    // The camera looks from (0, 60, 40) to the origin. Flattened to the ground that view is (0, 0,
    // -1), so z falls by 1.
    EXPECT_NEAR(camera.eye.z, start.z - 1.0f, 1e-5f) << "one unit along the view on the ground plane";
    // The target has to move along with the eye, or the view would turn while flying.
    EXPECT_NEAR(glm::distance(camera.target, camera.eye + camera.direction), 0.0f, 1e-5f);
}

TEST_F(EditorEditingTest, ControlZUndoesAndDeleteWorksEvenWithEditingOff)
{
    Select("Lamp");
    Run("COMP#TransformCmp#pos#20#0#0#$");
    Select("Lamp");
    // Two edits are needed, because undo can go back no further than the first backup, which holds
    // x = 20.
    Run("COMP#TransformCmp#pos#30#0#0#$");
    Step(KeyDown(DIK_Z, {DIK_LCONTROL}));
    ASSERT_NE(TransformOf("Lamp"), nullptr);
    EXPECT_FLOAT_EQ(TransformOf("Lamp")->position.x, 20.0f);
    Step(Frame{});
    Step(KeyDown(DIK_Y, {DIK_LCONTROL}));
    EXPECT_FLOAT_EQ(TransformOf("Lamp")->position.x, 30.0f);

    Select("Lamp");
    // Switching editing off stops picking with the mouse, but the Delete key still acts on the
    // selection made before.
    Run("ACTIVATE#0#$");
    Step(Click(CursorOver(TransformOf("Crate")->position)));
    EXPECT_EQ(editor->Selected, Object("Lamp")) << "no picking while editing is off";
    Step(KeyDown(DIK_DELETE));
    EXPECT_EQ(Object("Lamp"), nullptr);
    EXPECT_EQ(editor->SelectedId, 0u);
}
