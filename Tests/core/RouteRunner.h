#pragma once

// Plays a route file (Tests/core/PlayRoute.h) on the real game under the test's display, stage by stage, with a
// picture of the window at the end of each stage. Shared by the end-to-end tests that follow a route.
#include "core/PlayRoute.h"

#include <glm/vec3.hpp>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class RunningGame;

/// What the F10 trace shows of one frame: the camera's eye and the unit direction it looks in.
struct CameraView
{
    glm::vec3 eye{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

/// The views printed in the text, in order (a "CamDir" line completes the "CamPos" line before it).
std::vector<CameraView> PrintedViews(const std::string& text);

/// Plays the route's stages on one game folder, which keeps the settings and the save file between runs.
class RouteRunner
{
public:
    using Clock = std::chrono::steady_clock;

    RouteRunner(const PlayRoute& route, std::filesystem::path pictures);
    ~RouteRunner();
    RouteRunner(const RouteRunner&) = delete;
    RouteRunner& operator=(const RouteRunner&) = delete;

    /// Plays one stage; a step that does not hold in the stage's time fails the test fatally, with the game's
    /// output written beside the pictures.
    void PlayStage(const RouteStage& stage, int number);
    /// Plays every stage in order, up to the first fatal failure, then closes a game still running.
    void PlayAllStages();
    /// Closes a game still running and expects a clean exit.
    void StopGame();

    /// The game of the last "start", or null before it.
    RunningGame* Game() const { return game.get(); }

private:
    bool PlayStep(const RouteStep& step, Clock::time_point end);
    bool Start(Clock::time_point end);
    std::string Commands(const std::vector<std::string>& input, int sending) const;
    std::string Pixel(const std::vector<std::string>& input) const;
    bool Holds(const std::vector<std::string>& until) const;
    /// True when a line of the text matches; heldUntil is then the offset just past that line.
    bool FindLine(const std::string& text, const std::function<bool(const std::string&)>& matches) const;
    bool SavedNear(const glm::vec3& expected, float within) const;

    // The closed-loop steps: each reads the F10 trace and sends input until the camera shows what was asked.
    bool Steer(const std::vector<std::string>& steer, Clock::time_point end);
    bool Walk(float x, float z, float within, Clock::time_point end);
    bool Aim(const glm::vec3& point, float within, Clock::time_point end);
    /// Waits for the frames printed since the last call: view is the latest, all (when given) every one.
    bool NextView(CameraView& view, Clock::time_point end, std::vector<CameraView>* all = nullptr);
    /// One step forward: W held until a frame shows the eye moved.
    bool Tap(CameraView& view, Clock::time_point end);
    /// Waits for the walk's end to show: the view at rest across the ground, W let go again while it is not.
    bool ComeToRest(CameraView& view, Clock::time_point end);
    bool Turn(float yaw, float pitch, CameraView& view, Clock::time_point end);
    bool Settled(CameraView& view, Clock::time_point end);

    void TakePicture(const RouteStage& stage, int number) const;

    const PlayRoute& route;
    std::filesystem::path pictures;
    std::unique_ptr<RunningGame> game;
    std::size_t mark = 0;       // output offset from which the current step's state is looked for
    mutable std::size_t heldUntil = 0;  // where the state last seen to hold was shown, for the next step's mark
    std::size_t viewMark = 0;   // output offset up to which the printed views have been read
    // Radians the camera turns per pixel of mouse motion, learnt from each turn (it follows the frame time).
    // It starts as on a slow renderer (long frames, fast turns), so the first turns fall short rather than over.
    float yawPerPixel = -0.02f;
    float pitchPerPixel = -0.02f;
};
