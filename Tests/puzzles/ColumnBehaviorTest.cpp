/*
 * Builds columns in a small object world and checks what each derives from its name and Transform:
 * the orientation code its rotation matches, the drawing scale and points set at Init, and the
 * name, number and XML that saving leaves. The fixture runs a frame before handing a column over,
 * so the tests can read its fields at once. Rows of one test share one world, and nothing removes
 * the columns of earlier rows.
 */
#include "puzzles/ColumnBehavior.h"

#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "objects/XMLDeserializer.h"
#include "puzzles/ColumnKind.h"
#include "support/ObjectWorld.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace
{
struct ColumnTest : ::testing::Test
{
    ObjectWorld world;
    TempFolder folder;
    // Name and Transform values must be in place before the closing Frame, where the column works
    // out drawScale, meshPosition and wallPoint from them.
    ColumnBehavior* MakeColumn(const std::string& name, const glm::quat& rotation, const glm::vec3& scale = glm::vec3(10, 1, 10))
    {
        GameObject* object = world.factory->NewGameObject(-1);
        object->Name = name;
        object->NeedSpace = false;
        auto* transform = static_cast<Transform*>(world.factory->CreateComponent("Transform"));
        transform->rotation = rotation;
        transform->scale = scale;
        transform->position = glm::vec3(1, 2, 3);
        object->AddComponent("Transform", transform);
        auto* column = static_cast<ColumnBehavior*>(world.factory->CreateComponent("ColumnBehavior"));
        object->AddComponent("ColumnBehavior", column);
        world.Frame();
        return column;
    }
};

/// A quaternion given as (x, y, z, w).
glm::quat Q(float x, float y, float z, float w)
{
    glm::quat q;
    q.x = x;
    q.y = y;
    q.z = z;
    q.w = w;
    return q;
}
}

TEST_F(ColumnTest, HasOrientationMatchesTheAxisTable)
{
    struct Case
    {
        glm::quat rotation;
        int code;
    };
    // Read the rows as a table of component values, not as geometry: q and -q are the same
    // rotation, yet (0, -0.92388, 0, 0.382684) expects 0 and its negation expects 1. A lookup that
    // normalised the sign would change such codes. The last row must match none of the six.
    const Case cases[] = {
        {Q(0, 0, 0, 1), 0},
        {Q(0, -0.92388f, 0, 0.382684f), 0},
        {Q(0, 0.9f, 0, 0.4f), 0},
        {Q(1, 0, 0, 0), 1},
        {Q(0, 0.92388f, 0, -0.382684f), 1},
        {Q(0, 0, -0.7071f, 0.7071f), 2},
        {Q(-0.270598f, -0.270598f, -0.653282f, 0.653282f), 2},
        {Q(0, 0, 0.7071f, 0.7071f), 3},
        {Q(-0.270598f, 0.270598f, 0.653282f, 0.653282f), 3},
        {Q(0.7071f, 0, 0, 0.7071f), 4},
        {Q(0.653282f, 0.270598f, 0.270598f, 0.653282f), 4},
        {Q(-0.7071f, 0, 0, 0.7071f), 5},
        {Q(0.653282f, -0.270598f, -0.270598f, 0.653282f), 5},
        {Q(0.3f, 0.3f, 0.3f, 0.3f), -1},
    };
    for (const Case& c : cases)
    {
        ColumnBehavior* column = MakeColumn("ColumnS", c.rotation);
        for (int code = 0; code < 6; ++code)
            EXPECT_EQ(column->HasOrientation(code), code == c.code)
                << "quaternion (" << c.rotation.x << ", " << c.rotation.y << ", " << c.rotation.z << ", " << c.rotation.w
                << ") code " << code;
    }
}

TEST_F(ColumnTest, InitTakesTheDrawingScaleFromTheKindAndTheTransform)
{
    struct Case
    {
        const char* kind;
        float scaleX;
        float height;
    };
    // The height depends on the whole name and the X scale together: ColumnS gives 50 at 10 and 25
    // at 5, while ColumnS12 and the scale 7 give 0. X and Z pass through from the Transform.
    const Case cases[] = {{"ColumnS", 10, 50}, {"ColumnS", 5, 25}, {"ColumnE", 10, 160}, {"ColumnEB", 5, 110},
                          {"ColumnSB", 5, 50}, {"ColumnJP", 10, 20}, {"ColumnC", 5, 15}, {"ColumnS12", 10, 0}, {"ColumnS", 7, 0}};
    for (const Case& c : cases)
    {
        ColumnBehavior* column = MakeColumn(c.kind, Q(0, 0, 0, 1), glm::vec3(c.scaleX, 1, 3));
        EXPECT_EQ(column->drawScale, glm::vec3(c.scaleX, c.height, 3)) << c.kind << " at " << c.scaleX;
        // Down: the mesh waits its down offset below the Transform, the wall point just above it.
        EXPECT_EQ(column->meshPosition, glm::vec3(1, 2 - ColumnKind::DownOffset(c.kind, c.scaleX), 3));
        EXPECT_EQ(column->wallPoint, glm::vec3(1, 4.5f, 3));
    }
}

TEST_F(ColumnTest, SavingSplitsATrailingColumnNumberFromTheKind)
{
    struct Case
    {
        const char* name;
        int columnNum;
        const char* savedName;
        int savedNum;
        const char* printed;
    };
    // A number already set stops the split: ColumnS12 at -1 becomes ColumnS with 12, but ColumnS40
    // holding 3 keeps both. A trailing L is cut off and leaves the number at -1, whereas the B of
    // ColumnSB belongs to the kind and stays.
    const Case cases[] = {
        {"ColumnS12", -1, "ColumnS", 12, "ColumnS\nnumber 12\n"},
        {"ColumnSL", -1, "ColumnS", -1, "ColumnS\nnumber L\n"},
        {"ColumnSB", -1, "ColumnSB", -1, "ColumnSB\n"},
        {"ColumnSB7", -1, "ColumnSB", 7, "ColumnSB\nnumber 7\n"},
        {"ColumnS40", 3, "ColumnS40", 3, ""},
        {"ColumnE", -1, "ColumnE", -1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ColumnBehavior* column = MakeColumn(c.name, Q(0, 0, 0, 1));
        column->ColumnNum = c.columnNum;
        column->columnState = 1;
        const std::string file = folder.File("column.xml");
        XMLDeserializer writer(file);
        writer.AddSiblingElement("GameObject");
        // Googletest allows one stdout capture at a time, so each pass must collect its own before
        // the next begins.
        testing::internal::CaptureStdout();
        column->Serialize(writer);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        ASSERT_TRUE(writer.SaveFile(file));
        EXPECT_EQ(column->owner->Name, c.savedName);
        EXPECT_EQ(column->ColumnNum, c.savedNum);

        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string order = c.savedNum == -1
                                      ? R"(<ColumnBehavior><columnState int="1"/><Blocked bool="0"/></ColumnBehavior>)"
                                      : R"(<ColumnBehavior><columnState int="1"/><Blocked bool="0"/><ColumnNum int=")" +
                                            std::to_string(c.savedNum) + R"("/></ColumnBehavior>)";
        std::string compact;
        // Layout isn't under test, so blanks and newlines go from both texts, even the blank
        // between a tag and its attribute.
        for (char ch : text)
            if (ch != '\n' && ch != ' ')
                compact += ch;
        std::string expected;
        for (char ch : order)
            if (ch != ' ')
                expected += ch;
        EXPECT_NE(compact.find(expected), std::string::npos) << text;
    }
}
