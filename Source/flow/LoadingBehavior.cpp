/*
 * Covers the view with four HUD quads while a level loads and takes them away once both the
 * loaders and the level's objects are ready. Events and frames meet in shared state: loader
 * reports fill the marks until the loaded flag is set, and the per-frame update acts on that flag
 * when the fade-in is over. The status runs FadingIn, Waiting, FadingOut, Hiding, Hidden, and the
 * show event puts it back to the start. Quad accesses tolerate a missing object, so the status
 * still advances without pictures.
 */
#include "flow/LoadingBehavior.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "graphics/RenderableHUD.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace
{
const char* const ShowEvent = "ShowLoadingScreen";

// Takes the loader's index from 0 to 4, while the number carried inside the event counts from 1 to
// 5.
std::string ReportEvent(int loader) { return "ThreadFinishLoading" + std::to_string(loader); }

void SetAlpha(LoadingBehavior::Quad& quad, float alpha)
{
    if (quad.hud)
        quad.hud->alpha = alpha;
}

float AlphaOf(const LoadingBehavior::Quad& quad) { return quad.hud ? quad.hud->alpha : 0.0f; }

void SetX(LoadingBehavior::Quad& quad, float x)
{
    if (quad.transform)
        quad.transform->position.x = x;
}
}

LoadingBehavior::~LoadingBehavior()
{
    // Covers destruction without Terminate: the handlers hold this object's address, so none may
    // stay registered once it is gone. After a Terminate the slots are null and nothing is
    // unregistered twice.
    Unsubscribe();
}

void LoadingBehavior::Init()
{
    Behavior::Init();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // The remainder is 0 to 3, so a 2 picks "Loading03". The name must be set before FindQuads
    // looks it up.
    pictureName = "Loading0" + std::to_string(std::rand() % 4 + 1);
    active = 1;
    status = FadingIn;
    loaded = false;
    pulseRising = true;
    FindQuads();
    SetAlpha(picture, 1.0f);
    ClearReports();
    Subscribe();
}

bool LoadingBehavior::IsScreenObject(const std::string& objectName)
{
    static const char* const names[] = {"Loading01",     "Loading02",     "Loading03",   "Loading04",
                                        "Loading_Blue", "Loading_Solid", "Loading_Fade"};
    for (const char* name : names)
        if (objectName == name)
            return true;
    return false;
}

void LoadingBehavior::FindQuads()
{
    Factory* factory = Factory::Get();
    auto find = [&](const std::string& name) {
        Quad quad;
        quad.object = factory ? factory->FindGameObjectByName(name) : nullptr;
        if (quad.object)
        {
            quad.hud = quad.object->Get<RenderableHUD>();
            quad.transform = quad.object->Get<Transform>();
        }
        return quad;
    };
    picture = find(pictureName);
    // The marker is the object this behaviour sits on, so it comes from owner and not from a
    // lookup by name.
    blue = owner ? Quad{owner, owner->Get<RenderableHUD>(), owner->Get<Transform>()} : Quad{};
    solid = find("Loading_Solid");
    fade = find("Loading_Fade");
}

void LoadingBehavior::Terminate()
{
    Unsubscribe();
    Behavior::Terminate();
}

void LoadingBehavior::Subscribe()
{
    EventManager* events = EventManager::Get();
    // A filled first slot means the handlers are registered already; going on would overwrite the
    // pointers that Unsubscribe needs.
    if (!events || handlers[0])
        return;
    for (int i = 0; i <= LoaderThreads; ++i)
    {
        handlers[i] = new EventHandlerType<LoadingBehavior>(this, &LoadingBehavior::OnEvent);
        // Slots 0 to 4 belong to the loader reports and slot 5 to the show event; Unsubscribe
        // relies on the same mapping.
        events->Register(i < LoaderThreads ? ReportEvent(i) : std::string(ShowEvent), handlers[i]);
    }
}

void LoadingBehavior::Unsubscribe()
{
    EventManager* events = EventManager::Get();
    for (int i = 0; i <= LoaderThreads; ++i)
    {
        const std::string name = i < LoaderThreads ? ReportEvent(i) : std::string(ShowEvent);
        // The event frees the handler it is given back.
        if (events && handlers[i] && events->HasEvent(name))
            events->GetEvent(name).Unregister(handlers[i]);
        handlers[i] = nullptr;
    }
}

void LoadingBehavior::Update(float)
{
    // The loaders may finish during the fade-in; the announcement then waits for Waiting. Leaving
    // Waiting here also keeps "LoadingFinished" to one sending per loading.
    if (loaded && status == Waiting && LevelHasStarted())
    {
        std::printf("TRIGGER LAUNCHED (LoadingFinished)\nFADING OUT\n");
        if (EventManager* events = EventManager::Get())
            events->Send("LoadingFinished");
        SetStatus(FadingOut);
    }
    StepStatus();
    // From FadingOut on, StepStatus sets the marker's alpha, and a pulse would disturb that fade.
    if (status == FadingIn || status == Waiting)
        PulseBlue();
}

bool LoadingBehavior::LevelHasStarted()
{
    // The screen starts first, in the level's first frame; objects still waiting for their Init (the player
    // among them) would not hear "LoadingFinished".
    Factory* factory = Factory::Get();
    return !factory || !factory->HasPendingObjects();
}

void LoadingBehavior::SetStatus(LoadingStatus next)
{
    status = next;
    if (next == Waiting)
        std::printf("FADED_IN\n");
    else if (next == Hiding)
        std::printf("FADED_OUT\n");
    else if (next == Hidden)
        std::printf("LOADING_STATUS_HIDDEN\n");
}

void LoadingBehavior::StepStatus()
{
    switch (status)
    {
    case FadingIn:
        SetAlpha(fade, AlphaOf(fade) - FadeStep);
        // From 1 the cover loses 0.05 a frame, so it is gone after about 20 frames. Without the
        // quad this state ends in its first frame.
        if (AlphaOf(fade) < 0.0f || !fade.hud)
        {
            SetAlpha(fade, 0.0f);
            SetStatus(Waiting);
        }
        break;
    case FadingOut:
    {
        // Without a picture the marker and the plate still fade on their own step.
        const float alpha = (picture.hud ? AlphaOf(picture) : AlphaOf(solid)) - FadeStep;
        SetAlpha(picture, alpha);
        // One alpha drives all three quads: with the picture at 1 the first step sets each to
        // 0.95, wherever the marker's pulse stood.
        SetAlpha(blue, alpha);
        SetAlpha(solid, alpha);
        if (alpha < 0.0f || (!picture.hud && !solid.hud))
        {
            SetAlpha(picture, 0.0f);
            SetAlpha(blue, 0.0f);
            SetAlpha(solid, 0.0f);
            SetStatus(Hiding);
        }
        break;
    }
    case Hiding:
        // Reached one frame after the quads became transparent. They leave the view before active
        // drops to 0, which tells other code that the screen is gone.
        for (Quad* quad : {&picture, &blue, &solid, &fade})
            SetX(*quad, HiddenX);
        active = 0;
        SetStatus(Hidden);
        break;
    case Waiting:
    case Hidden:
        break;
    }
}

void LoadingBehavior::PulseBlue()
{
    if (!blue.hud)
        return;
    if (pulseRising)
    {
        // A rise from 0 to 1 takes about 50 frames; the clamp at each end keeps the alpha in range
        // before the direction turns.
        blue.hud->alpha += PulseStep;
        if (blue.hud->alpha > 1.0f)
        {
            blue.hud->alpha = 1.0f;
            pulseRising = false;
        }
    }
    else
    {
        blue.hud->alpha -= PulseStep;
        if (blue.hud->alpha < 0.0f)
        {
            blue.hud->alpha = 0.0f;
            pulseRising = true;
        }
    }
}

void LoadingBehavior::OnEvent(const std::string& eventName, EventParams& params)
{
    if (eventName.find("ThreadFinishLoading") != std::string::npos)
    {
        auto found = params.find("threadNum");
        // A report without "threadNum" becomes 0, which OnThreadFinished rejects as out of range.
        OnThreadFinished(found != params.end() ? found->second.intValue : 0);
    }
    else if (eventName == ShowEvent)
        OnShowLoadingScreen();
}

bool LoadingBehavior::OnThreadFinished(int threadNum)
{
    // The number indexes the marks: one the loaders never send is ignored rather than written out of range.
    if (active != 1 || loaded || threadNum < 1 || threadNum > LoaderThreads)
        return false;
    std::printf("Thread finished event received\n");
    // Thread 1 sets mark 0 and thread 5 mark 4. A repeated report sets the same mark again, so the
    // set is complete only when five different threads have reported.
    finished[threadNum - 1] = true;
    for (const auto& mark : finished)
        if (!mark)
            return false;
    // The exchange returns the former value, so only the caller that turns the flag from false to
    // true goes on.
    if (loaded.exchange(true))
        return false;
    std::printf("LEVEL LOADED\n");
    return true;
}

void LoadingBehavior::ClearReports()
{
    for (auto& mark : finished)
        mark = false;
}

void LoadingBehavior::OnShowLoadingScreen()
{
    // Marks left from the previous level would let the first new report complete the set.
    ClearReports();
    active = 1;
    SetX(picture, 0.0f);
    SetX(blue, MarkerX);
    SetX(solid, MarkerX);
    SetX(fade, 0.0f);
    SetAlpha(picture, 1.0f);
    SetAlpha(blue, 0.0f);
    SetAlpha(solid, 1.0f);
    SetAlpha(fade, 1.0f);
    status = FadingIn;
    loaded = false;
    pulseRising = true;
}

// Skips the fades and sends no "LoadingFinished". With active at 0, later reports are ignored
// until the screen is shown again.
void LoadingBehavior::Hide()
{
    for (Quad* quad : {&picture, &blue, &solid, &fade})
    {
        SetAlpha(*quad, 0.0f);
        SetX(*quad, HiddenX);
    }
    active = 0;
    status = Hidden;
}
