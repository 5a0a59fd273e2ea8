#include "ShootingWorld.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <set>
#include <string>

namespace
{
/// The shipped world level's player, floors, hand, crosshair and its first column, pictures and all.
std::string ShootingObjectsOfTheWorldLevel()
{
    tinyxml2::XMLDocument document;
    const std::string path = std::string(OSTREL_GAME_DIR) + "/Assets/Levels/lvl_World01.xml";
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
        return "";
    const std::set<std::string> names = {"Player", "Floor", "Palma", "CrosshairC", "CrosshairTL",
                                         "CrosshairTR", "CrosshairBL", "CrosshairBR"};
    std::string text;
    bool columnTaken = false;
    for (auto* object = document.RootElement()->FirstChildElement("GameObject"); object;
         object = object->NextSiblingElement("GameObject"))
    {
        const char* name = object->Attribute("name");
        const bool firstColumn = name && std::string(name) == "ColumnS" && !columnTaken;
        if (!name || (!names.count(name) && !firstColumn))
            continue;
        columnTaken = columnTaken || firstColumn;
        tinyxml2::XMLPrinter printer;
        object->Accept(&printer);
        text += printer.CStr();
    }
    return text;
}
}

TEST(WorldShooting, TheLevelsHandAndCrosshairWorkAndALeftClickRaisesItsColumn)
{
    ShootingWorld world;
    const std::string objects = ShootingObjectsOfTheWorldLevel();
    ASSERT_NE(objects.find("Mu\xF1" "eca"), std::string::npos) << "the part names keep their Latin-1 byte";
    world.StartLevel(objects);
    HandBehavior* hand = world.Hand();
    ASSERT_NE(hand, nullptr);
    for (int i = 0; i < HandBehavior::PartCount; ++i)
        EXPECT_NE(hand->partRenderables[i], nullptr) << HandBehavior::PartNames()[i];
    const glm::vec3 palm = world.TransformOf("Palma")->position, eye = world.CurrentCamera().eye;
    const glm::vec3 toHand = palm - eye;
    EXPECT_GT(glm::dot(toHand, glm::normalize(world.CurrentCamera().direction)), 1.0f) << "in front of the eye";
    EXPECT_LT(glm::length(toHand), 3.0f);

    ColumnBehavior* column = world.ColumnNamed("ColumnS");
    ASSERT_EQ(column->columnState, 0);
    world.Aim(world.TransformOf("ColumnS")->position + glm::vec3(0.0f, 1.0f, 0.0f));
    world.Frames(ShootingWorld::FramesFor(0.16f));
    EXPECT_TRUE(world.player->shooting.onTarget);
    EXPECT_NEAR(world.Hud(0)->alpha, 1.0f, 1e-4f);

    world.Click(0);
    EXPECT_TRUE(column->growing);
    EXPECT_EQ(world.player->shooting.shotBeams.size(), 1u);
    world.Frames(120);
    EXPECT_EQ(column->columnState, 1) << "raised";
}
