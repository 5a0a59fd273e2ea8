/*
 * Checks that one table of declared fields drives a component's defaults, its reading and writing
 * as XML, and its editor text. A probe class declares the fields, the fixture registers it with a
 * fresh world's factory, and ReadOne turns a small level file into a live component whose members
 * the tests compare. Two further checks stand beside these: typed component lookup on a game
 * object, and a guard that gives its semaphore back when its scope ends.
 */
#include "objects/FieldTable.h"

#include "core/Semaphore.h"
#include "core/SemaphoreGuard.h"
#include "objects/GameObject.h"
#include "objects/PooledBehavior.h"
#include "objects/RegisterComponent.h"
#include "objects/Transform.h"
#include "objects/XMLSerializer.h"
#include "support/ObjectWorld.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
/// A behaviour with one field of every kind, declared once.
class FieldsProbe : public PooledBehavior<FieldsProbe>
{
public:
    static constexpr const char* TypeName = "FieldsProbe";
    // Several declared defaults differ from the member initialisers, so a test can tell which of
    // the two was used: amplitude starts at 0 in the class and is 1.5 once the table's default is
    // applied.
    static void DeclareFields(FieldTable& fields)
    {
        fields.EditorKind("Probe");
        fields.Float("Amplitude", &FieldsProbe::amplitude, 1.5f);
        fields.Int("Count", &FieldsProbe::count, 3);
        fields.UInt("Mask", &FieldsProbe::mask);
        fields.Bool("Active", &FieldsProbe::active, true);
        fields.String("Label", &FieldsProbe::label, "none");
        fields.Vec2("Size", &FieldsProbe::size);
        fields.Vec3("Axis", &FieldsProbe::axis, {0, 1, 0});
        // In the editor text this field goes under the key col and carries three values, so w
        // neither leaves nor comes back that way.
        fields.Vec4("Colour", &FieldsProbe::colour).EditorKey("col").EditorValues(3);
        fields.Quat("Turn", &FieldsProbe::turn);
        // Left out of the editor text but still written to and read from the level file, as the
        // round trip test expects.
        fields.Float("Secret", &FieldsProbe::secret).NotInEditor();
    }

    float amplitude = 0.0f;
    int count = 0;
    unsigned mask = 0;
    bool active = false;
    std::string label;
    glm::vec2 size{0.0f};
    glm::vec3 axis{0.0f};
    glm::vec4 colour{0.0f};
    // The glm constructor takes w first, so this is the identity rotation.
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    float secret = 0.0f;
};

// Floats are compared without a tolerance, so a value such as 0.1f must come back from the saved
// text as the very same float.
void ExpectSameFields(const FieldsProbe& a, const FieldsProbe& b)
{
    EXPECT_EQ(a.amplitude, b.amplitude);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.mask, b.mask);
    EXPECT_EQ(a.active, b.active);
    EXPECT_EQ(a.label, b.label);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.axis, b.axis);
    EXPECT_EQ(a.colour, b.colour);
    EXPECT_EQ(a.turn, b.turn);
    EXPECT_EQ(a.secret, b.secret);
}

struct FieldTableTest : ::testing::Test
{
    ObjectWorld world;
    TempFolder folder;
    // Must come before a file is read, since the factory creates components by their registered
    // name.
    FieldTableTest() { RegisterComponent<FieldsProbe>(*world.factory); }

    FieldsProbe* ReadOne(const std::string& path)
    {
        XMLSerializer reader(path);
        world.factory->ReadGameObjects(reader, -1, nullptr);
        // The frame runs before the lookup by name, so that the object just read can be found. The
        // returned pointer belongs to that object and is of no use once the object is destroyed.
        world.Frame();
        GameObject* object = world.factory->FindGameObjectByName("Probed");
        return object ? object->Get<FieldsProbe>() : nullptr;
    }
};
}

TEST_F(FieldTableTest, AFieldTheFileLeavesOutTakesItsDeclaredDefault)
{
    // The element Unknown matches no declared field and must leave the others as they are; Count
    // alone is set from the file.
    FieldsProbe* probe = ReadOne(folder.Write("level.xml", R"(<dummy><GameObject name="Probed">
        <FieldsProbe><Count int="7"/><Unknown float="2"/></FieldsProbe></GameObject></dummy>)"));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 7);
    EXPECT_EQ(probe->amplitude, 1.5f);
    EXPECT_TRUE(probe->active);
    EXPECT_EQ(probe->label, "none");
    EXPECT_EQ(probe->axis, glm::vec3(0, 1, 0));
}

TEST_F(FieldTableTest, ReadWrittenAndReadAgainGivesTheSameValues)
{
    FieldsProbe* first = ReadOne(folder.Write("level.xml", R"(<dummy><GameObject name="Probed"><FieldsProbe>
        <Amplitude float="2.25"/><Count int="-4"/><Mask int="9"/><Active bool="0"/><Label string="a b"/>
        <Size X="1" Y="2"/><Axis X="0.5" Y="-1" Z="3"/><Colour X="0.1" Y="0.2" Z="0.3" W="0.4"/>
        <Turn X="0.5" Y="0.5" Z="0.5" W="0.5"/><Secret float="8"/></FieldsProbe></GameObject></dummy>)"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->amplitude, 2.25f);
    EXPECT_FALSE(first->active);
    EXPECT_EQ(first->mask, 9u);
    EXPECT_EQ(first->turn, glm::quat(0.5f, 0.5f, 0.5f, 0.5f));
    // Copied by value, because the component behind first goes away with its object below.
    FieldsProbe before = *first;

    const std::string saved = folder.File("saved.xml");
    ASSERT_TRUE(world.factory->WriteLevel(saved, false));
    // The first object has to be gone before the second reading, or the lookup for Probed could
    // return it and the comparison would prove nothing.
    world.factory->DestroyAllGameObjects();
    world.Frame();
    FieldsProbe* again = ReadOne(saved);
    ASSERT_NE(again, nullptr);
    ExpectSameFields(*again, before);
}

TEST_F(FieldTableTest, EditorTextGoesOutAndComesBackInTheSameKeyOrder)
{
    FieldsProbe probe;
    FieldsOf<FieldsProbe>().ApplyDefaults(probe);
    probe.colour = glm::vec4(0.25f, 0.5f, 0.75f, 9.0f);
    probe.secret = 4.0f;
    const std::string text = probe.GetEditorText();
    // Keys and values are each followed by a hash sign, floats are written short, a bool is 1 or
    // 0, and the quaternion puts w last, so the identity reads 0, 0, 0, 1.
    EXPECT_EQ(text, "Probe#Amplitude#1.5#Count#3#Mask#0#Active#1#Label#none#Size#0#0#Axis#0#1#0#col#0.25#0.5#0.75#"
                    "Turn#0#0#0#1#");

    FieldsProbe copy;
    copy.colour.w = 2.0f;
    // The kind token is skipped as an unknown key, so a whole text applies as well as its fields.
    copy.SetEditorText(text);
    // Carried over by hand, since the text holds no Secret.
    copy.secret = probe.secret;
    FieldsProbe expected = probe;
    expected.colour.w = 2.0f;  // the editor text carries three of the four
    ExpectSameFields(copy, expected);

    // An unknown key costs one token only. If a value were skipped along with bogus, Count would
    // be swallowed and 12 taken for a key.
    copy.ApplyEditorText("Probe#bogus#Count#12#", 6);
    EXPECT_EQ(copy.count, 12);
}

TEST_F(FieldTableTest, TypedLookupGivesTheComponentOfThatClassOrNull)
{
    ReadOne(folder.Write("level.xml", R"(<dummy><GameObject name="Probed"><FieldsProbe/><Transform/></GameObject>
        </dummy>)"));
    GameObject* object = world.factory->FindGameObjectByName("Probed");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Get<FieldsProbe>(), object->has("FieldsProbe"));
    EXPECT_EQ(object->Get<Transform>(), object->has("Transform"));
    GameObject* bare = world.factory->NewGameObject(-1);
    EXPECT_EQ(bare->Get<FieldsProbe>(), nullptr);
}

TEST(SemaphoreGuard, ReleasesOnEveryWayOutOfTheScope)
{
    Semaphore lock("GuardTest", 1, 1);
    {
        SemaphoreGuard held(lock);
        EXPECT_EQ(lock.GetCount(), 0);
    }
    EXPECT_EQ(lock.GetCount(), 1);
    try
    {
        SemaphoreGuard held(lock);
        // Stack unwinding destroys the guard before the handler runs, so the count is back at 1
        // after the catch.
        throw 1;
    }
    catch (int)
    {
    }
    EXPECT_EQ(lock.GetCount(), 1);
}
