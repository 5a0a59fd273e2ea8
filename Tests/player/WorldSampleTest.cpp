/*
 * Walks the player through objects taken from the real world level and checks the whole round of
 * checkpoint, death and return. The level file is cut down to a few named objects without their
 * renderables, and the resulting text is loaded into a test world. Holding W then carries the
 * player into the lava, and the death fade later sends the event that puts him back, so DieFade
 * has to be among the chosen objects.
 */
#include "PlayerWorld.h"

#include "core/EventHandler.h"
#include "core/KeyCodes.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <set>
#include <string>

namespace
{
/// The shipped world level's objects a player meets on its walk, without their pictures (which need a GL
/// context): every object named in the set, with its children.
std::string PlayerObjectsOfTheWorldLevel()
{
    tinyxml2::XMLDocument document;
    const std::string path = std::string(OSTREL_GAME_DIR) + "/Assets/Levels/lvl_World01.xml";
    // An unreadable file gives an empty text, which the test catches before loading anything.
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
        return "";
    // Only objects directly under the root are matched by these names; their children come along
    // whatever they are called.
    const std::set<std::string> names = {"Player", "Floor", "Checkpoint", "Lava", "World01_GatePost", "DieFade"};
    std::string text;
    for (auto* object = document.RootElement()->FirstChildElement("GameObject"); object;
         object = object->NextSiblingElement("GameObject"))
    {
        const char* name = object->Attribute("name");
        if (!name || !names.count(name))
            continue;
        // Renderables are collected first and deleted after the walk, because deleting a child
        // during the loop would destroy the element whose next sibling is asked for.
        std::vector<tinyxml2::XMLElement*> pictures;
        std::vector<tinyxml2::XMLElement*> walk = {object};
        while (!walk.empty())
        {
            tinyxml2::XMLElement* element = walk.back();
            walk.pop_back();
            for (auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
            {
                // Comparing rfind at position 0 tests for a prefix, so RenderableHUD matches while
                // a name with the word further inside does not.
                if (std::string(child->Name()).rfind("Renderable", 0) == 0)
                    pictures.push_back(child);
                else if (std::string(child->Name()) == "GameObject")
                    walk.push_back(child);
            }
        }
        for (tinyxml2::XMLElement* picture : pictures)
            picture->Parent()->DeleteChild(picture);
        // A printer keeps adding to its text, so a fresh one per object prevents earlier objects
        // from being repeated.
        tinyxml2::XMLPrinter printer;
        object->Accept(&printer);
        text += printer.CStr();
    }
    return text;
}
}

TEST(WorldSample, ThePlayerWalksDownTheWalkwayPastBothCheckpointsIntoTheLavaAndComesBackAtTheGatePost)
{
    PlayerWorld world;
    const std::string objects = PlayerObjectsOfTheWorldLevel();
    ASSERT_FALSE(objects.empty());
    world.Load(objects);
    EventCounter died, restarted;
    // The counters are registered before play starts, so no event from the walk is missed.
    world.events->Register("PlayerDied", new EventHandlerType<EventCounter>(&died, &EventCounter::OnEvent));
    world.events->Register("RestartPlayerPosition",
                           new EventHandlerType<EventCounter>(&restarted, &EventCounter::OnEvent));
    PlayerBehavior* player = world.StartPlaying();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(world.SettleOnGround());
    // The player's position lies 5 units above the ground he stands on, hence the subtraction.
    EXPECT_NEAR(world.TransformOf("Player")->position.y - 5.0f, 229.5f, 0.5f) << "standing on the lit floor";
    EXPECT_GT(world.CurrentCamera().direction.x, 0.99f) << "looking down the walkway";

    world.Key(DIK_W, true);
    int frames = 0;
    // Ends at the death or after 600 frames, whichever comes first; the assertion after the loop
    // then reports how far he got.
    while (player->state != PlayerBehavior::Dead && frames++ < 600)
        world.Frame();
    ASSERT_EQ(player->state, PlayerBehavior::Dead) << "at x " << world.TransformOf("Player")->position.x;
    EXPECT_EQ(died.calls, 1);
    EXPECT_NEAR(world.TransformOf("Player")->position.x, 238.0f, 3.0f) << "died at the lava strip";
    EXPECT_EQ(player->respawnPosition, glm::vec3(230.0f, 235.0f, 250.0f)) << "the gate post's checkpoint";
    EXPECT_EQ(player->respawnDirection, glm::vec3(1.0f, 0.0f, 0.0f));
    // The key is released before the return, otherwise the player would walk on from the
    // checkpoint and leave the 0.5 tolerance.
    world.Key(DIK_W, false);

    // The death fade sends the restart once its screen is black.
    frames = 0;
    while (restarted.calls == 0 && frames++ < 180)
        world.Frame();
    // One more frame lets the restart take effect before state and position are read.
    world.Frame();
    EXPECT_EQ(player->state, PlayerBehavior::Playing);
    EXPECT_NEAR(glm::length(world.TransformOf("Player")->position - glm::vec3(230.0f, 235.0f, 250.0f)), 0.0f, 0.5f);
}
