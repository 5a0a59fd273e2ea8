#include "core/RouteRunner.h"

#include "core/ForeignWindow.h"
#include "support/RunningGame.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
constexpr float Near = 1.0f;       // the distance a position may be off when the route gives none
constexpr float AimNear = 0.2f;    // how far the line of sight may pass an aimed point when the route gives none
constexpr const char* EyeLine = "CamPos: %f, %f, %f";
constexpr const char* LookLine = "CamDir: %f, %f, %f";
// Mouse motion per sending, small enough to stay inside the window from its centre.
constexpr int MostPixelsAcross = 200;
constexpr int MostPixelsUp = 150;
// Frames a turn may take to show before its motion counts as lost (the window had no focus), and frames a
// turning view is watched for coming to rest (a walking player's view may never rest quite still).
constexpr int FramesToShow = 30;
constexpr int FramesToSettle = 60;
constexpr float StillAngle = 0.0005f;
constexpr float FirstStride = 6.0f;   // ground a frame may step before any step was seen (a slow renderer's)  // radians a view may turn between two frames and count as at rest
constexpr float Pi = 3.14159265f;

/// The distance allowed around the position of an "until saved" or "until eye": its fourth number, if given.
float Within(const std::vector<std::string>& until)
{
    return until.size() > 4 ? std::strtof(until[4].c_str(), nullptr) : Near;
}

float Number(const std::vector<std::string>& words, std::size_t at)
{
    return std::strtof(words[at].c_str(), nullptr);
}

glm::vec3 Vec3(const std::vector<std::string>& words, std::size_t first)
{
    return {Number(words, first), Number(words, first + 1), Number(words, first + 2)};
}

/// The lines of the text, from the offset on.
std::vector<std::string> LinesFrom(const std::string& text, std::size_t offset)
{
    std::vector<std::string> lines;
    std::istringstream in(offset < text.size() ? text.substr(offset) : "");
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// The camera eyes printed in the lines, in order.
std::vector<glm::vec3> Eyes(const std::vector<std::string>& lines)
{
    std::vector<glm::vec3> eyes;
    for (const std::string& line : lines)
    {
        glm::vec3 eye(0.0f);
        if (std::sscanf(line.c_str(), EyeLine, &eye.x, &eye.y, &eye.z) == 3)
            eyes.push_back(eye);
    }
    return eyes;
}

/// The compass heading of a direction, about +y: 0 along +z, a quarter turn along +x.
float Heading(const glm::vec3& direction)
{
    return std::atan2(direction.x, direction.z);
}

float Pitch(const glm::vec3& direction)
{
    return std::asin(std::clamp(direction.y, -1.0f, 1.0f));
}

/// The angle wrapped into -pi..pi.
float Wrapped(float angle)
{
    while (angle > Pi)
        angle -= 2.0f * Pi;
    while (angle < -Pi)
        angle += 2.0f * Pi;
    return angle;
}

float AngleBetween(const glm::vec3& a, const glm::vec3& b)
{
    // Sine and cosine together keep small angles exact, where the arc cosine of a dot product near 1 does not.
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b));
}

/// The pixels that turn the view by the angle at the learnt rate, at least one when there is any turn to make. A
/// turn is kept to about a radian, so that the angle measured after it is never a whole turn off.
int PixelsFor(float angle, float perPixel, int most)
{
    constexpr float LargestTurn = 1.2f;
    const float pixels = angle / perPixel;
    int whole = static_cast<int>(std::lround(pixels));
    if (whole == 0 && std::fabs(angle) > 0.0f)
        whole = pixels > 0.0f ? 1 : -1;
    most = std::max(1, std::min(most, static_cast<int>(LargestTurn / std::fabs(perPixel))));
    return std::clamp(whole, -most, most);
}

/// A rate measured from one turn, kept to what a camera can plausibly do; the old rate when nothing clear was
/// seen (too small a turn, or one so large its angle is ambiguous).
float Learnt(float rate, float turned, int pixels)
{
    constexpr float Slowest = 0.0002f, Fastest = 0.05f, Clear = 2.5f;
    if (std::abs(pixels) < 5 || std::fabs(turned) < 0.005f || std::fabs(turned) > Clear)
        return rate;
    const float measured = turned / static_cast<float>(pixels);
    return std::copysign(std::clamp(std::fabs(measured), Slowest, Fastest), measured);
}

/// The distance across the ground from the point to the stretch walked between two printed eyes.
float GroundDistance(const glm::vec2& point, const glm::vec3& from, const glm::vec3& to)
{
    const glm::vec2 a(from.x, from.z), b(to.x, to.z);
    const glm::vec2 along = b - a;
    const float length2 = glm::dot(along, along);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(point - a, along) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(point - (a + t * along));
}

/// "NN-": the stage's number in front of the names of its files.
std::string Prefix(int number)
{
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d-", number);
    return prefix;
}

bool IsTrace(const std::string& line)
{
    return line.rfind("CamPos: ", 0) == 0 || line.rfind("CamDir: ", 0) == 0;
}

/// The output without the views printed every frame, but for the last few.
std::string Digest(const std::string& output)
{
    constexpr std::size_t TraceKept = 10;
    const std::vector<std::string> lines = LinesFrom(output, 0);
    std::size_t traces = static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), IsTrace));
    std::string digest;
    for (const std::string& line : lines)
    {
        const bool trace = IsTrace(line);
        if (!trace || traces <= TraceKept)
            digest += line + "\n";
        if (trace)
            --traces;
    }
    return digest;
}

std::string Joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}
}

std::vector<CameraView> PrintedViews(const std::string& text)
{
    std::vector<CameraView> views;
    bool eyeSeen = false;
    CameraView view;
    for (const std::string& line : LinesFrom(text, 0))
    {
        glm::vec3 value(0.0f);
        if (std::sscanf(line.c_str(), EyeLine, &value.x, &value.y, &value.z) == 3)
        {
            view.eye = value;
            eyeSeen = true;
        }
        else if (eyeSeen && std::sscanf(line.c_str(), LookLine, &value.x, &value.y, &value.z) == 3)
        {
            view.direction = value;
            views.push_back(view);
            eyeSeen = false;
        }
    }
    return views;
}

RouteRunner::RouteRunner(const PlayRoute& route, std::filesystem::path pictures)
    : route(route), pictures(std::move(pictures))
{
}

RouteRunner::~RouteRunner() = default;

void RouteRunner::PlayStage(const RouteStage& stage, int number)
{
    SCOPED_TRACE("stage " + stage.name + " (route line " + std::to_string(stage.line) + ")");
    const auto end = Clock::now() + std::chrono::seconds(stage.timeoutSeconds);
    mark = game ? game->OutputSize() : 0;
    for (const RouteStep& step : stage.steps)
    {
        if (!PlayStep(step, end))
        {
            const std::string output = game ? game->Output() : "";
            const std::filesystem::path file = pictures / (Prefix(number) + stage.name + ".txt");
            std::ofstream(file) << output;
            // What the window showed when the stage gave up tells much of why.
            if (game && !game->HasExited())
                SaveForeignWindowPicture(game->Window(), (pictures / (Prefix(number) + stage.name + "-failed.png")).string());
            const std::string awaited = step.steer.empty() ? Joined(step.until) : Joined(step.steer);
            FAIL() << "route line " << step.line << ": the game did not reach \"" << awaited << "\" in "
                   << stage.timeoutSeconds << " s; its whole output is in " << file.string() << "\n"
                   << Digest(output);
        }
        if (!step.until.empty() && step.until[0] == "exited")
            ExpectCleanExit(*game);
    }
    if (game && !game->HasExited())
        TakePicture(stage, number);
}

void RouteRunner::PlayAllStages()
{
    int number = 0;
    for (const RouteStage& stage : route.stages)
    {
        PlayStage(stage, ++number);
        if (testing::Test::HasFatalFailure())
            return;
    }
    StopGame();
}

void RouteRunner::StopGame()
{
    if (game && !game->HasExited())
        CloseAndExpectCleanExit(*game);
}

bool RouteRunner::PlayStep(const RouteStep& step, Clock::time_point end)
{
    if (!step.steer.empty())
    {
        // What the game printed on the way counts for the states after the move.
        if (game)
            mark = game->OutputSize();
        return game && Steer(step.steer, end);
    }
    for (const std::vector<std::string>& input : step.inputs)
    {
        if (input[0] == "start" && !Start(end))
            return false;
        if (input[0] == "close" && game)
            RequestForeignWindowClose(game->Window());
    }
    const auto commandsOf = [&](int sending) {
        std::string commands;
        for (const std::vector<std::string>& input : step.inputs)
            commands += Commands(input, sending);
        return commands;
    };
    const auto holds = [&] { return Holds(step.until); };
    bool held = false;
    if (commandsOf(0).empty())
        held = GameRun::WaitUntil(holds, end - Clock::now());
    else
        held = game && game->SendUntil(commandsOf, holds, end - Clock::now());
    if (held && game)
        mark = heldUntil;
    return held;
}

bool RouteRunner::Start(Clock::time_point end)
{
    if (!game)
        game = std::make_unique<RunningGame>(route.settings, route.save);
    else
        game->StartAgain();
    mark = 0;
    return game->WaitForStart(end - Clock::now());
}

namespace
{
/// How long a hold of F10 lasts at its sending (0 the first): the game counts a key as held only once it is down
/// over two frames, and a busy machine's frame may outlast the hold, so each sending holds twice as long, up to
/// eight times. Only a hold of F10 alone grows: it prints views and moves nothing, where a longer walk would
/// overshoot.
std::string HoldSeconds(const std::vector<std::string>& input, int sending)
{
    if (input.size() != 3 || input[2] != "F10")
        return input[1];
    const float seconds = Number(input, 1) * static_cast<float>(1 << std::min(sending, 3));
    return std::to_string(seconds);
}
}

/// The xdotool commands of one input line at its sending; "" for the inputs that are not sent again.
std::string RouteRunner::Commands(const std::vector<std::string>& input, int sending) const
{
    std::string commands;
    if (input[0] == "key")
        for (std::size_t i = 1; i < input.size(); ++i)
            commands += " keydown " + input[i] + " sleep 0.1 keyup " + input[i];
    if (input[0] == "hold")
    {
        std::string up;
        for (std::size_t i = 2; i < input.size(); ++i)
        {
            commands += " keydown " + input[i];
            up += " keyup " + input[i];
        }
        commands += " sleep " + HoldSeconds(input, sending) + up;
    }
    // The game reads the mouse in relative mode, where a warped pointer shows no motion: the pointer is
    // pushed into the window's top-left corner by a motion larger than any window, then moved from there.
    if (input[0] == "mouse" || input[0] == "click")
        commands += " mousemove_relative -- -10000 -10000 mousemove_relative -- " + Pixel(input);
    if (input[0] == "click")
        commands += " click 1";
    if (input[0] == "turn")
        commands += " mousemove_relative -- " + input[1] + " " + input[2];
    // A shot leaves the pointer where mouse look keeps it, at the window's centre.
    if (input[0] == "shoot")
        commands += " click 1";
    if (input[0] == "shoot-right")
        commands += " click 3";
    return commands;
}

/// The window pixel of a position measured as the menus measure the mouse: -1 to 1 across, y up.
std::string RouteRunner::Pixel(const std::vector<std::string>& input) const
{
    WindowGeometry geometry;
    if (game)
        ForeignWindowGeometry(game->Window(), geometry);
    const float x = Number(input, 1), y = Number(input, 2);
    const int px = static_cast<int>((x + 1.0f) * 0.5f * static_cast<float>(geometry.width));
    const int py = static_cast<int>((1.0f - y) * 0.5f * static_cast<float>(geometry.height));
    return std::to_string(px) + " " + std::to_string(py);
}

bool RouteRunner::Holds(const std::vector<std::string>& until) const
{
    if (!game)
        return false;
    const std::string& wait = until[0];
    heldUntil = game->OutputSize();
    if (wait == "exited")
        return game->HasExited();
    if (wait == "saved")
        return SavedNear(Vec3(until, 1), Within(until));
    const std::string text = game->OutputFrom(mark);
    // The next step looks on from the end of the line that held, not from where the output had grown to when
    // this was seen: a line it waits for may already have followed in the same poll.
    heldUntil = mark + text.size();
    if (wait == "printed")
        return FindLine(text, [&](const std::string& line) { return line.rfind(until[1], 0) == 0; });
    if (wait == "level")
        return FindLine(text, [&](const std::string& line) { return line == GameRun::LoadingLine + until[1]; });
    const std::vector<std::string> lines = LinesFrom(text, 0);
    const std::vector<glm::vec3> eyes = Eyes(lines);
    if (wait == "frames")
        return eyes.size() >= static_cast<std::size_t>(std::atoi(until[1].c_str()));
    const glm::vec3 expected = Vec3(until, 1);
    return std::any_of(eyes.begin(), eyes.end(),
                       [&](const glm::vec3& eye) { return glm::distance(eye, expected) < Within(until); });
}

bool RouteRunner::FindLine(const std::string& text, const std::function<bool(const std::string&)>& matches) const
{
    for (std::size_t start = 0; start < text.size();)
    {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string::npos ? text.size() : newline + 1;
        if (matches(text.substr(start, end - start - (newline == std::string::npos ? 0 : 1))))
        {
            heldUntil = mark + end;
            return true;
        }
        start = end;
    }
    return false;
}

bool RouteRunner::SavedNear(const glm::vec3& expected, float within) const
{
    glm::vec3 saved(0.0f);
    const std::string text = GameRun::Contents(game->ConfigFolder() / "ostrel.sav");
    return std::sscanf(text.c_str(), "%f,%f,%f", &saved.x, &saved.y, &saved.z) == 3 &&
           glm::distance(saved, expected) < within;
}

bool RouteRunner::Steer(const std::vector<std::string>& steer, Clock::time_point end)
{
    // F10 stays down while steering, so every frame prints its view.
    viewMark = game->OutputSize();
    game->Send("keydown F10");
    bool arrived = false;
    if (steer[0] == "walk")
        arrived = Walk(Number(steer, 1), Number(steer, 2), steer.size() > 3 ? Number(steer, 3) : Near, end);
    if (steer[0] == "aim")
        arrived = Aim(Vec3(steer, 1), steer.size() > 4 ? Number(steer, 4) : AimNear, end);
    game->Send("keyup F10");
    return arrived;
}

bool RouteRunner::Walk(float x, float z, float within, Clock::time_point end)
{
    const glm::vec2 point(x, z);
    bool walking = false;
    int framesWithoutProgress = 0;
    float nearest = 1e30f;
    // The longest step one frame has shown: a slow renderer's frames step far, and a released key is seen a
    // frame or two late, so the walk lets go that far before the point and comes the rest of the way in taps.
    float stride = FirstStride;
    const auto stop = [&] {
        if (walking)
            game->Send("keyup w");
        walking = false;
    };
    CameraView view;
    std::vector<CameraView> views;
    glm::vec3 lastEye(NAN);
    while (NextView(view, end, &views))
    {
        // The point counts as reached when any stretch walked between two frames passed near it.
        bool reached = false, resting = true;
        for (const CameraView& printed : views)
        {
            const glm::vec3 from = std::isnan(lastEye.x) ? printed.eye : lastEye;
            const float moved = glm::length(glm::vec2(printed.eye.x - from.x, printed.eye.z - from.z));
            reached = reached || GroundDistance(point, from, printed.eye) < within;
            resting = moved < 0.01f;
            if (walking)
                stride = std::max(stride, moved);
            lastEye = printed.eye;
        }
        if (reached)
        {
            stop();
            return ComeToRest(view, end);
        }
        const glm::vec2 to = point - glm::vec2(view.eye.x, view.eye.z);
        const float distance = glm::length(to);
        const float error = Wrapped(std::atan2(to.x, to.y) - Heading(view.direction));
        // The line walked may pass the point by half the distance allowed.
        const float allowed = std::clamp(std::atan2(0.5f * within, distance), 0.02f, 0.3f);
        if (std::fabs(error) > allowed)
        {
            // Turned on the spot: a walk that turns curves too far between slow frames.
            stop();
            if (!Turn(error, 0.0f, view, end))
                break;
            continue;
        }
        if (distance < within + 2.0f * stride)
        {
            stop();
            if (resting && !Tap(view, end))
                break;
            continue;
        }
        // A key held down is lost when the window loses the focus: pressed again when no step comes closer.
        framesWithoutProgress = distance < nearest - 0.01f ? 0 : framesWithoutProgress + 1;
        nearest = std::min(nearest, distance);
        if (!walking || framesWithoutProgress > FramesToSettle)
        {
            game->Send("keydown w");
            walking = true;
            framesWithoutProgress = 0;
        }
    }
    stop();
    return false;
}

bool RouteRunner::ComeToRest(CameraView& view, Clock::time_point end)
{
    // On a loaded machine a released key is lost now and then (the sending tool gave up): a player still walking
    // would walk on through the states the route waits for next. W is let go again while the view moves.
    constexpr int FramesToLetGoAgain = 10;
    for (int frame = 0; frame < FramesToSettle; ++frame)
    {
        if (frame % FramesToLetGoAgain == FramesToLetGoAgain - 1)
            game->Send("keyup w");
        const glm::vec3 before = view.eye;
        if (!NextView(view, end))
            return false;
        if (glm::length(glm::vec2(view.eye.x - before.x, view.eye.z - before.z)) < 0.01f)
            return true;
    }
    return true;
}

bool RouteRunner::Tap(CameraView& view, Clock::time_point end)
{
    // W goes up again as soon as a frame shows the step, so the tap lasts as long as one frame takes.
    const glm::vec3 before = view.eye;
    const std::size_t tapStart = viewMark;
    game->Send("keydown w");
    bool stepped = false;
    for (int frame = 0; frame < FramesToShow && !stepped; ++frame)
    {
        if (!NextView(view, end))
            break;
        stepped = glm::distance(view.eye, before) > 0.01f;
    }
    game->Send("keyup w");
    // The views of the step are read again by the walk, which judges them.
    viewMark = tapStart;
    return true;
}

bool RouteRunner::Aim(const glm::vec3& point, float within, Clock::time_point end)
{
    CameraView view;
    while (NextView(view, end))
    {
        const glm::vec3 to = point - view.eye;
        const float distance = glm::length(to);
        if (distance < 0.001f)
            return true;
        const glm::vec3 wanted = to / distance;
        const float allowed = std::atan2(within, distance);
        if (AngleBetween(view.direction, wanted) < allowed)
        {
            // Mouse look eases out over some frames: on target only once the view has come to rest there.
            if (!Settled(view, end))
                return false;
            if (AngleBetween(view.direction, glm::normalize(point - view.eye)) < allowed)
                return true;
            continue;
        }
        const float yaw = Wrapped(Heading(wanted) - Heading(view.direction));
        const float pitch = Pitch(wanted) - Pitch(view.direction);
        if (!Turn(yaw, pitch, view, end))
            return false;
    }
    return false;
}

bool RouteRunner::NextView(CameraView& view, Clock::time_point end, std::vector<CameraView>* all)
{
    // Only whole lines count: the game may be halfway through printing the next one.
    const auto fresh = [&] {
        const std::string text = game->OutputFrom(viewMark);
        const auto lastLine = text.rfind('\n');
        if (lastLine == std::string::npos)
            return false;
        std::vector<CameraView> views = PrintedViews(text.substr(0, lastLine + 1));
        viewMark += lastLine + 1;
        if (views.empty())
            return false;
        for (CameraView& printed : views)
            if (glm::length(printed.direction) > 0.0f)
                printed.direction = glm::normalize(printed.direction);
        view = views.back();
        if (all)
            *all = std::move(views);
        return true;
    };
    while (Clock::now() < end && !game->HasExited())
    {
        if (GameRun::WaitUntil(fresh, std::min<Clock::duration>(GameRun::RetryAfter, end - Clock::now())))
            return true;
        // No frame printed its view: the window lost the focus and with it the held F10, pressed afresh.
        game->Send("keyup F10 keydown F10");
    }
    return false;
}

bool RouteRunner::Turn(float yaw, float pitch, CameraView& view, Clock::time_point end)
{
    const int across = PixelsFor(yaw, yawPerPixel, MostPixelsAcross);
    const int up = pitch == 0.0f ? 0 : PixelsFor(pitch, pitchPerPixel, MostPixelsUp);
    const CameraView before = view;
    game->Send("mousemove_relative -- " + std::to_string(across) + " " + std::to_string(up));
    for (int frame = 0;; ++frame)
    {
        if (!NextView(view, end))
            return false;
        if (AngleBetween(view.direction, before.direction) > StillAngle)
            break;
        if (frame >= FramesToShow)
            return true;  // the motion was lost; the caller looks again and sends anew
    }
    if (!Settled(view, end))
        return false;
    yawPerPixel = Learnt(yawPerPixel, Wrapped(Heading(view.direction) - Heading(before.direction)), across);
    pitchPerPixel = Learnt(pitchPerPixel, Pitch(view.direction) - Pitch(before.direction), up);
    return true;
}

bool RouteRunner::Settled(CameraView& view, Clock::time_point end)
{
    for (int frame = 0; frame < FramesToSettle; ++frame)
    {
        const CameraView last = view;
        if (!NextView(view, end))
            return false;
        if (AngleBetween(view.direction, last.direction) < StillAngle)
            return true;
    }
    return true;
}

void RouteRunner::TakePicture(const RouteStage& stage, int number) const
{
    const std::filesystem::path file = pictures / (Prefix(number) + stage.name + ".png");
    EXPECT_TRUE(SaveForeignWindowPicture(game->Window(), file.string())) << file;
}
