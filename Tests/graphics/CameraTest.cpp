/*
 * Tests the camera from its matrices and culling volume to mouse look, shake, debug lines, the
 * audio listener and the editor's turn to the selection. The managers are created as locals and
 * never handed to the camera, which finds them by itself, so each test must have them alive before
 * it uses the camera. UpdateMatrices and UpdateFrustum can be called one after the other by hand,
 * while Update refreshes the frustum as part of a whole step.
 */
#include "audio/AudioManager.h"
#include "core/EditorLink.h"
#include "core/Engine.h"
#include "core/ObjectAllocatorRegistry.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "core/InputManager.h"
#include "core/KeyCodes.h"
#include "objects/ComponentCreatorType.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace
{
Camera LookingDownZ(float farPlane = 1000.0f)
{
    Camera camera(farPlane, 60.0f, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // The matrices are brought up to date before the frustum, so that the camera is returned ready
    // for culling tests.
    camera.UpdateMatrices();
    camera.UpdateFrustum();
    return camera;
}

// Gives a point in the horizontal plane, turned from the view direction -z towards +x. For
// example, 55 degrees at distance 100 is about (81.9, 0, -57.4).
glm::vec3 AtAngle(float degrees, float distance)
{
    const float r = glm::radians(degrees);
    return glm::vec3(std::sin(r) * distance, 0.0f, -std::cos(r) * distance);
}
}

TEST(Camera, FrustumContainsWhatItShould)
{
    const Camera camera = LookingDownZ();
    struct Case
    {
        glm::vec3 point;
        bool inside;
        const char* why;
    };
    // A vertical angle of 60 degrees at 16:9 gives the image a horizontal half-angle of about 45.7
    // degrees. A point at 55 degrees is therefore off the image but still inside the culling
    // volume. Vertically, 40 / 100 is about 22 degrees and 120 / 100 about 50.
    const Case cases[] = {
        {{0, 0, -0.05f}, false, "before the near plane"},
        {{0, 0, -0.1f}, true, "on the near plane counts as inside"},
        {{0, 0, -999}, true, "before the far plane"},
        {{0, 0, -1001}, false, "past the far plane"},
        {AtAngle(55, 100), true, "the culling volume is wider than the image"},
        {AtAngle(65, 100), false, "outside the sides"},
        {{0, 0, 10}, false, "behind the eye"},
        {{0, 40, -100}, true, "within the top"},
        {{0, 120, -100}, false, "above the top"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(camera.IsPointInFrustum(c.point), c.inside) << c.why;
}

TEST(Camera, MatricesMatchLookAtAndPerspective)
{
    const Camera camera = LookingDownZ();
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    // The aspect ratio and the near plane are not constructor arguments, so this pins the camera's
    // own 16:9 and 0.1.
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 1000.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
        {
            EXPECT_NEAR(camera.view[c][r], view[c][r], 1e-6f);
            EXPECT_NEAR(camera.projection[c][r], projection[c][r], 1e-6f);
        }
}

TEST(Camera, MouseLookSmoothsAndLimitsPitch)
{
    InputManager input;
    Camera camera = LookingDownZ();
    camera.SetSensitivity(1.0f);
    input.mouseState.x = 10;
    camera.MouseLook(1.0f / 60.0f);
    const float first = camera.previousYawStep;
    // The raw step is -10 * 0.18 / 60 = -0.03. Smoothing takes 1 - 0.685 = 0.315 of it in the
    // first frame, about -0.00945.
    EXPECT_NEAR(first, -10 * 0.18f / 60.0f * std::pow(0.5f, 1.66666f), 1e-6f);
    // With the mouse at rest, whatever step remains comes from the smoothing alone.
    input.mouseState.x = 0;
    camera.MouseLook(1.0f / 60.0f);
    EXPECT_NEAR(camera.previousYawStep / first, 1.0f - std::pow(0.5f, 1.66666f), 1e-4f) << "steps shrink to 68.5 %";

    // Negative y is an upward movement; the huge value runs into the limit however strongly it is
    // smoothed.
    input.mouseState.y = -100000;
    for (int i = 0; i < 20; ++i)
        camera.MouseLook(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(camera.accumulatedPitch, Camera::PitchLimit);
    // The direction need not have unit length, so its height is compared with its own length.
    EXPECT_GT(camera.direction.y, 0.99f * glm::length(camera.direction));
    // The pitch is held at the limit and does not run past it, so there is no surplus to undo
    // before the view comes down.
    input.mouseState.y = 1000;
    camera.MouseLook(1.0f / 60.0f);
    EXPECT_LT(camera.accumulatedPitch, Camera::PitchLimit) << "looking down moves at once";
}

TEST(Camera, InvertedYLooksDownWhenTheMouseGoesUp)
{
    InputManager input;
    Camera camera = LookingDownZ();
    camera.SetInvertY(true);
    input.mouseState.y = -50;
    camera.MouseLook(1.0f / 60.0f);
    EXPECT_LT(camera.direction.y, 0.0f);
}

TEST(Camera, SettersKeepTheirRules)
{
    Camera camera = LookingDownZ();
    // Sensitivity is clamped to the range 0 to 1, so 2 becomes 1 and -1 becomes 0.
    camera.SetSensitivity(2.0f);
    EXPECT_EQ(camera.mouseSensitivity, 1.0f);
    camera.SetSensitivity(-1.0f);
    EXPECT_EQ(camera.mouseSensitivity, 0.0f);
    camera.SetPositionAndTarget(glm::vec3(1, 2, 3), glm::vec3(1, 2, -7));
    EXPECT_FLOAT_EQ(glm::length(camera.direction), 10.0f) << "not normalised";
    // SetTarget normalises, unlike SetPositionAndTarget: the offset (4, 0, 0) becomes a unit
    // direction.
    camera.SetTarget(glm::vec3(5, 2, 3));
    EXPECT_FLOAT_EQ(glm::length(camera.direction), 1.0f);
}

TEST(Camera, ShakeCyclesVerticallyAndStopsWhilePaused)
{
    Engine engine{Engine::WithoutSystems{}, false};
    Camera camera = LookingDownZ();
    camera.shaking = true;
    camera.shakeAmplitude = 1.0f;
    std::vector<int> steps;
    for (int i = 0; i < 6; ++i)
    {
        // The step is recorded before the update that advances it, so the list begins with the
        // initial 0. The cycle has four steps: 0, -1, 0, 1.
        steps.push_back(camera.shakeStep);
        camera.UpdateMatrices();
    }
    EXPECT_EQ(steps, (std::vector<int>{0, -1, 0, 1, 0, -1}));
    engine.SetPaused(true);
    const int step = camera.shakeStep;
    camera.UpdateMatrices();
    EXPECT_EQ(camera.shakeStep, step);
    // While paused the view must be the plain look-at matrix, with no shake offset left in it.
    const glm::mat4 still = glm::lookAt(camera.eye, camera.target, camera.up);
    EXPECT_EQ(camera.view, still);
}

TEST(Camera, DebugFrustumQueuesTwentyEightWhiteLines)
{
    GraphicsManager graphics;
    LookingDownZ().DebugDrawFrustum();
    // Each line takes two points, so 28 lines queue 56.
    ASSERT_EQ(graphics.linePoints3D.size(), 56u);
    for (const glm::vec3& colour : graphics.lineColours3D)
        EXPECT_EQ(colour, glm::vec3(1.0f));
}

TEST(Camera, UpdatePlacesTheListenerAndTracesOnF10)
{
    AudioManager audio;
    InputManager input;
    Camera camera(1000.0f, 60.0f, glm::vec3(1, 2, 3), glm::vec3(1, 2, 2), glm::vec3(0, 1, 0));
    // Setting the current and the previous state makes the key count as held.
    input.keys[DIK_F10] = input.previousKeys[DIK_F10] = 0x80;
    testing::internal::CaptureStdout();
    camera.Update();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CamPos: 1.000000, 2.000000, 3.000000\n"
                                                       "CamDir: 0.000000, 0.000000, -1.000000\n");
    EXPECT_EQ(audio.GetListener().position, glm::vec3(1, 2, 3));
    EXPECT_EQ(audio.GetListener().forward, glm::vec3(0, 0, -1));
    EXPECT_EQ(audio.GetListener().up, glm::vec3(0, 1, 0));
    // Neither matrices nor frustum were updated by hand here, so this passes only if Update did
    // it.
    EXPECT_TRUE(camera.IsPointInFrustum(glm::vec3(1, 2, -10)));
}

TEST(Camera, ALongViewDirectionCullsTheSameAsAUnitOne)
{
    // SetPositionAndTarget keeps the length of target - eye; the visible volume must not stretch with it.
    Camera unit = LookingDownZ();
    Camera stretched = LookingDownZ();
    // The direction now has length 10. If the near distance of 0.1 were scaled by it, the near
    // plane would move to 1 and cut off the point at 0.5.
    stretched.SetPositionAndTarget(glm::vec3(0, 0, 0), glm::vec3(0, 0, -10));
    stretched.UpdateMatrices();
    stretched.UpdateFrustum();
    for (const glm::vec3& point : {glm::vec3(0, 0, -0.5f), glm::vec3(0.4f, 0, -1), glm::vec3(0, 0, -50)})
        EXPECT_EQ(stretched.IsPointInFrustum(point), unit.IsPointInFrustum(point)) << point.x << " " << point.z;
    // Comparing the two cameras would also pass if both culled the point, so it is checked on its
    // own.
    EXPECT_TRUE(stretched.IsPointInFrustum(glm::vec3(0, 0, -0.5f)));
}

namespace
{
/// The editor link as the camera sees it: only the selection.
class SelectionOnlyLink : public EditorLink
{
public:
    // The link keeps a plain pointer and does not own the object, which must outlive it.
    explicit SelectionOnlyLink(GameObject* selection) : selection(selection) {}
    void Init() override {}
    void Update() override {}
    void SendExit() override {}
    void SendObjectList() override {}
    void Select(int) override {}
    void Send(const std::string&) override {}
    GameObject* Selected() const override { return selection; }

    GameObject* selection;
};
}

TEST(Camera, HoldingSpaceInTheEditorTurnsTheCameraToTheSelection)
{
    ObjectAllocatorRegistry pools;
    GameObject selected;
    auto* transform = static_cast<Transform*>(ComponentCreatorType<Transform>().Create());
    transform->position = glm::vec3(10, 2, 0);
    selected.AddComponent("Transform", transform);
    GameObject bare;   // selected, but without a Transform
    Engine editor(Engine::WithoutSystems{}, true);
    InputManager input;
    Camera camera(1000.0f, 60.0f, glm::vec3(0, 2, 0), glm::vec3(0, 2, -1), glm::vec3(0, 1, 0), true);

    struct Case { GameObject* selection; bool space; bool inputOn; glm::vec3 target; };
    const Case cases[] = {
        {&selected, true, true, {10, 2, 0}},
        {&selected, false, true, {0, 2, -1}},   // not without Space
        {&selected, true, false, {0, 2, -1}},   // nor while input is off
        {nullptr, true, true, {0, 2, -1}},      // nothing selected: nothing happens
        {&bare, true, true, {0, 2, -1}},
    };
    for (const Case& c : cases)
    {
        // The first case turns the camera, so each case starts again from the same pose.
        camera.SetPositionAndTarget(glm::vec3(0, 2, 0), glm::vec3(0, 2, -1));
        editor.editorLink = std::make_unique<SelectionOnlyLink>(c.selection);
        input.keys[DIK_SPACE] = input.previousKeys[DIK_SPACE] = c.space ? 0x80 : 0;   // held, not just pressed
        input.inputEnabled = c.inputOn ? 1 : 0;
        camera.Update();
        EXPECT_EQ(camera.target, c.target) << c.space << c.inputOn << (c.selection == &bare);
        if (c.target == glm::vec3(10, 2, 0))
        {
            // Eye and selection are both at height 2, so the offset is (10, 0, 0), normalised to a
            // unit vector.
            EXPECT_EQ(camera.direction, glm::vec3(1, 0, 0));
        }
    }
    editor.editorLink.reset();
}
