/*
 * Writes collision and physics components to XML, reads them back and checks that fields, shapes
 * and forces survive in order. RoundTrip does this through a file in the temporary directory; one
 * test reads hand-written XML instead, to pin down what incomplete input gives. Going by their use
 * here, XMLDeserializer is the class that writes and XMLSerializer the one that reads.
 */
#include "PhysicsWorld.h"

#include "objects/XMLDeserializer.h"
#include "objects/XMLSerializer.h"
#include "physics/ConstantForce.h"
#include "physics/Drag.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
std::string TempPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / name).string();
}

/// Writes the component under a root element and reads it back into a fresh one.
template <class T>
void RoundTrip(T& written, T& read, const char* fileName)
{
    std::string path = TempPath(fileName);
    // Clears a leftover from an earlier run, so that a failed save cannot pass by reading old
    // data.
    std::remove(path.c_str());
    {
        // The inner block ends the writer's life before the reader opens the same file.
        XMLDeserializer writer(path);
        writer.AddSiblingElement("dummy");
        written.Serialize(writer);
        writer.SaveFile(path);
    }
    XMLSerializer reader(path);
    // On failure this leaves only RoundTrip, and the caller goes on to check a component that was
    // never filled.
    ASSERT_FALSE(reader.HasError());
    read.Deserialize(reader);
    std::remove(path.c_str());
}
} // namespace

TEST(CollisionCmp, FileRoundTripKeepsShapesInOrder)
{
    CollisionCmp written;
    written.ResolveCollision = false;
    auto* box = new OBBShape();
    box->LocalPos = {1, 2, 3};
    box->LocalSca = {4, 5, 6};
    box->LocalRot = glm::quat(0.5f, 0.5f, 0.5f, 0.5f);
    auto* ball = new SphereShape();
    ball->radius = 2.5f;
    ball->LocalPos = {0, 1, 0};
    written.shapes = {box, ball};
    CollisionCmp read;
    RoundTrip(written, read, "ostrel_collision_roundtrip.xml");
    EXPECT_FALSE(read.ResolveCollision);
    ASSERT_EQ(read.shapes.size(), 2u);
    IShape* first = read.shapes.front();
    IShape* second = read.shapes.back();
    ASSERT_EQ(first->GetType(), 1);
    ASSERT_EQ(second->GetType(), 2);
    EXPECT_EQ(first->LocalPos, glm::vec3(1, 2, 3));
    EXPECT_EQ(first->LocalSca, glm::vec3(4, 5, 6));
    EXPECT_EQ(first->LocalRot, glm::quat(0.5f, 0.5f, 0.5f, 0.5f));
    // Reading must tie each shape to the component that read it, not to the one that was written.
    EXPECT_EQ(first->collisionComponent, &read);
    EXPECT_FLOAT_EQ(static_cast<SphereShape*>(second)->radius, 2.5f);
    EXPECT_EQ(second->LocalPos, glm::vec3(0, 1, 0));
    // The test frees the shapes itself and clears the lists, so neither component is left holding
    // deleted pointers.
    for (CollisionCmp* c : {&written, &read})
    {
        for (IShape* shape : c->shapes)
            delete shape;
        c->shapes.clear();
    }
}

TEST(CollisionCmp, ReadingSkipsOtherElementsAndKeepsDefaults)
{
    std::string path = TempPath("ostrel_collision_defaults.xml");
    // A missing attribute differs from a missing element: LocalSca without Y reads as 0 there,
    // while the absent LocalPos, rotation and radius keep their defaults. Junk and Other must not
    // disturb the shapes around them.
    std::ofstream(path) << "<dummy><CollisionCmp><Junk float=\"1\"/><OBB><LocalSca X=\"2\" Z=\"3\"/><Other/></OBB>"
                           "<Sphere/></CollisionCmp></dummy>";
    XMLSerializer reader(path);
    CollisionCmp read;
    read.Deserialize(reader);
    std::remove(path.c_str());
    EXPECT_TRUE(read.ResolveCollision);
    ASSERT_EQ(read.shapes.size(), 2u);
    EXPECT_EQ(read.shapes.front()->LocalSca, glm::vec3(2, 0, 3));
    EXPECT_EQ(read.shapes.front()->LocalPos, glm::vec3(0, 0, 0));
    EXPECT_EQ(read.shapes.back()->LocalRot, glm::quat(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(static_cast<SphereShape*>(read.shapes.back())->radius, 1.0f);
    // The text describes shape 0 alone, although the component holds two.
    EXPECT_EQ(read.GetEditorText(), "CollisionCmp#Shape#0#OBB#localPos#0#0#0#localSca#2#0#3#");
    for (IShape* shape : read.shapes)
        delete shape;
    read.shapes.clear();
}

TEST(PhysicsCmp, FileRoundTripKeepsFieldsAndForceOrder)
{
    PhysicsCmp written;
    written.velocity = {1, 2, 3};
    written.acceleration = {0, -1, 0};
    written.friction = 0.5f;
    written.restitution = 0.7f;
    written.SetMass(2.0f);
    written.CanSleep = false;
    written.AddForce(new Gravity(-9.8f));
    written.AddForce(new Drag(59.0f));
    written.AddForce(new ConstantForce({1, 0, 0}));
    PhysicsCmp read;
    RoundTrip(written, read, "ostrel_physics_roundtrip.xml");
    EXPECT_EQ(read.velocity, glm::vec3(1, 2, 3));
    EXPECT_EQ(read.acceleration, glm::vec3(0, -1, 0));
    EXPECT_FLOAT_EQ(read.friction, 0.5f);
    EXPECT_FLOAT_EQ(read.restitution, 0.7f);
    EXPECT_FLOAT_EQ(read.mass, 2.0f);
    // Not set directly: it follows from the mass, 1 / 2.
    EXPECT_FLOAT_EQ(read.inverseMass, 0.5f);
    EXPECT_FALSE(read.CanSleep);
    ASSERT_EQ(read.forces.size(), 3u);
    const char* order[] = {"Gravity", "Drag", "ConstantForce"};
    int i = 0;
    // Forces are map-like entries with the force as the second member; walking them must give the
    // order of the AddForce calls.
    for (auto& entry : read.forces)
        EXPECT_EQ(entry.second->GetName(), order[i++]);
    // Relies on Drag being the second entry, as the loop above checks.
    EXPECT_FLOAT_EQ(static_cast<Drag*>(std::next(read.forces.begin())->second)->coefficient, 59.0f);
}
