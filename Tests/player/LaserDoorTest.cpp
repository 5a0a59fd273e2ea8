// Laser doors on the real managers at 1/60 s: two receivers unlock, a shot opens, the trigger closes.
#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "physics/CollisionCmp.h"
#include "player/LaserDoorBehavior.h"
#include "player/LaserEmitterStaticBehavior.h"
#include "player/LaserLevels.h"
#include "player/LaserReceiverStaticBehavior.h"
#include "player/PlayerWorld.h"
#include "objects/XMLDeserializer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

using namespace LaserLevels;

namespace
{
// Each test loads its own level into a fresh world and sets door afterwards; door stays null until
// then.
struct LaserDoorTest : ::testing::Test
{
    PlayerWorld world{true};
    LaserDoorBehavior* door = nullptr;

    /// Two emitters aimed at receivers 1 and 2, a door waiting for both, closing on trigger 7.
    void LoadRoom()
    {
        // Each emitter shoots along +x at a receiver 60 units away on its own z, 0 or 100, so each
        // beam lights one receiver. The door stands at z -200, clear of both beams. The emitters
        // have different names so that a test can switch them separately.
        world.Load(ObjectXml("LaserEmitter", {0, 10, 0}, AlongPlusX, {1, 1, 1},
                          GlowXml() + "<LaserEmitterStaticBehavior/>") +
                   ObjectXml("LaserEmitter2", {0, 10, 100}, AlongPlusX, {1, 1, 1},
                          GlowXml() + "<LaserEmitterStaticBehavior/>") +
                   ReceiverXml({60, 10, 0}, 1) + ReceiverXml({60, 10, 100}, 2) + DoorXml({0, 10, -200}, {1, 2}, 7));
        door = world.Find("LaserDoor")->Get<LaserDoorBehavior>();
    }
    LaserEmitterStaticBehavior* Emitter(const std::string& name)
    {
        return world.Find(name)->Get<LaserEmitterStaticBehavior>();
    }
    // Reads the flag on the door's core box, which decides whether the passage is blocked.
    bool CoreResolves() { return static_cast<CollisionCmp*>(door->core->has("CollisionCmp"))->ResolveCollision; }
    void SendTrigger(int eventType, int id)
    {
        EventParams params;
        params["EventType"].intValue = eventType;
        params["ID"].intValue = id;
        // The parameters must be stored before Send, which takes only the event's name.
        world.events->SetParams("TriggerActivate", params);
        world.events->Send("TriggerActivate");
    }
    // Rounds up to whole frames at 60 a second and adds two to spare, so a step of that length has
    // surely ended: 1.3 s gives 78 + 2 = 80 frames.
    static int FramesFor(float seconds) { return static_cast<int>(std::ceil(seconds * 60.0f)) + 2; }
};
}

TEST_F(LaserDoorTest, UnlocksOnlyWithBothReceiversLitOpensWhenShotAndClosesOnItsTrigger)
{
    LoadRoom();
    // Switched off before the first frame, so receiver 2 has never been lit when the door is
    // checked.
    Emitter("LaserEmitter2")->on = false;
    world.Frames(3);
    EXPECT_EQ(door->state, LaserDoorBehavior::Locked) << "one receiver of two";
    EXPECT_TRUE(door->triggers[0].on);
    EXPECT_FALSE(door->triggers[1].on);

    door->shot = true;   // the player never shoots a locked door; a shot in state 0 would open it
    door->shot = false;
    Emitter("LaserEmitter2")->on = true;
    world.Frames(2);
    EXPECT_EQ(door->state, LaserDoorBehavior::Unlocked);
    EXPECT_FLOAT_EQ(door->renderable->alphaText2, 1.0f);

    Emitter("LaserEmitter")->on = false;
    world.Frames(2);
    EXPECT_FALSE(door->triggers[0].on);
    EXPECT_EQ(door->state, LaserDoorBehavior::Unlocked) << "a trigger switched off does not relock";

    SendTrigger(LaserDoorBehavior::CloseEventType, 7);
    world.Frame();
    EXPECT_EQ(door->state, LaserDoorBehavior::Unlocked) << "a closed door ignores its close trigger";

    door->shot = true;
    world.Frame();
    EXPECT_EQ(door->state, LaserDoorBehavior::Opening);
    // Runs 38 frames, which leaves the door still opening. The close trigger sent next must not
    // turn it back: the door still reaches Open below.
    world.Frames(FramesFor(0.3f + 0.3f));
    SendTrigger(LaserDoorBehavior::CloseEventType, 7);
    EXPECT_TRUE(CoreResolves()) << "the core blocks while the door opens";
    world.Frames(FramesFor(1.3f + 0.15f));
    EXPECT_EQ(door->state, LaserDoorBehavior::Open);
    EXPECT_TRUE(CoreResolves()) << "the passage opens only when wing 2 has slid";
    const float wing1Closed = -10.0f;
    // Open is reached before the core gives way, so the state alone does not tell whether the
    // passage is free; it takes this further 1.3 s.
    world.Frames(FramesFor(1.3f));
    EXPECT_FALSE(CoreResolves());
    // The wing starts at x -10, as DoorXml places it, and ends near 16.5.
    EXPECT_NEAR(world.TransformOf("LDD1")->position.x - wing1Closed, 26.5f, 0.01f);

    SendTrigger(LaserDoorBehavior::CloseEventType, 8);
    EXPECT_FALSE(CoreResolves()) << "another door's trigger";
    SendTrigger(LaserDoorBehavior::CloseEventType, 7);
    EXPECT_TRUE(CoreResolves()) << "closing blocks at once";
    // Blocking happens within Send, before a frame runs, but the wings need two stretches of 1.3 s
    // before the door is Locked again. It ends Locked, not Unlocked, although receiver 2 is still
    // lit, because receiver 1 is dark.
    world.Frames(FramesFor(1.3f) + FramesFor(1.3f));
    EXPECT_EQ(door->state, LaserDoorBehavior::Locked);
    EXPECT_NEAR(world.TransformOf("LDD1")->position.x, wing1Closed, 0.01f);
}

TEST_F(LaserDoorTest, FindsDoorsByTriggerAndKeepsItsFileFields)
{
    LoadRoom();
    // The lookup goes by the receiver IDs the door waits for, here 1 and 2, and not by the 7 that
    // closes it. An ID no door waits for gives null.
    EXPECT_EQ(LaserDoorBehavior::FindByTriggerID(2), door);
    EXPECT_EQ(LaserDoorBehavior::FindByTriggerID(3), nullptr);
    door->StartUnlocked = true;
    TempFolder folder;
    const std::string saved = folder.File("door.xml");
    {
        XMLDeserializer writer(saved);
        writer.AddSiblingElement("Level");
        door->Serialize(writer);
        ASSERT_TRUE(writer.SaveFile(saved));
    }
    std::ifstream file(saved);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<TriggerID int=\"7\"/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<StartUnlocked bool=\"1\"/>"), std::string::npos) << text;
    // The search text starts with the angle bracket, so it cannot match inside the TriggerID
    // element. TriggerID must come before the IDs, and the IDs must keep their loaded order.
    EXPECT_LT(text.find("TriggerID"), text.find("<ID int=\"1\"/>")) << text;
    EXPECT_LT(text.find("<ID int=\"1\"/>"), text.find("<ID int=\"2\"/>")) << text;
}

TEST_F(LaserDoorTest, StartUnlockedDoorCanBeShotAtOnce)
{
    world.Load(DoorXml({0, 0, 0}, {5}, 3));
    door = world.Find("LaserDoor")->Get<LaserDoorBehavior>();
    // Set after loading but before the first frame, which is when the door takes it up. No
    // receiver with ID 5 exists in this level, so nothing else could unlock the door.
    door->StartUnlocked = true;
    world.Frame();
    EXPECT_EQ(door->state, LaserDoorBehavior::Unlocked);
    door->shot = true;
    world.Frame();
    EXPECT_EQ(door->state, LaserDoorBehavior::Opening);
}

TEST_F(LaserDoorTest, AFlickeringBeamSwitchesTheTriggerEachTimeAndReceiver666OpensTheHexagonWindowEachTime)
{
    // The door also waits for ID 4, which no receiver here has, so it stays Locked while its first
    // trigger goes on and off.
    world.Load(ObjectXml("LaserEmitter", {0, 10, 0}, AlongPlusX, {1, 1, 1}, GlowXml() + "<LaserEmitterStaticBehavior/>") +
               ReceiverXml({60, 10, 0}, LaserReceiverStaticBehavior::HexagonID) +
               DoorXml({0, 10, -200}, {LaserReceiverStaticBehavior::HexagonID, 4}, 7));
    door = world.Find("LaserDoor")->Get<LaserDoorBehavior>();
    EventCounter hexagon;
    auto* listener = new EventHandlerType<EventCounter>(&hexagon, &EventCounter::OnEvent);
    world.events->Register("TriggerActivate", listener);
    for (int flicker = 0; flicker < 3; ++flicker)
    {
        Emitter("LaserEmitter")->on = true;
        world.Frame();
        EXPECT_TRUE(door->triggers[0].on) << flicker;
        // Each dark-to-lit change sends one event, so the count follows the number of flickers: 1,
        // 2, 3. Both the lighting and the event happen within the single frame just run.
        EXPECT_EQ(hexagon.calls, flicker + 1);
        EXPECT_EQ(hexagon.last["EventType"].intValue, 13);
        EXPECT_EQ(hexagon.last["ID"].intValue, LaserReceiverStaticBehavior::HexagonID);
        Emitter("LaserEmitter")->on = false;
        world.Frame();
        EXPECT_FALSE(door->triggers[0].on) << flicker;
    }
    EXPECT_EQ(door->state, LaserDoorBehavior::Locked) << "the door's second trigger never came on";
    world.events->GetEvent("TriggerActivate").Unregister(listener);   // the counter ends with the test
}
