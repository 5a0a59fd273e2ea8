/*
 * Steps particle systems by hand and checks birth, ageing, motion and death, then particle counts,
 * emission switches, saving and the manager. Many tests use CodeBuiltSystem, whose AddRecord fills
 * a record and whose destructor terminates the system. The emission position test and the manager
 * tests take components from pools instead, so the pool registry is declared first and outlives
 * them. A new particle has lifetime 0, so the first update of an emitting record gives birth to
 * it: its age still reads 0 afterwards, though velocity and position have already advanced by that
 * step.
 */
#include "objects/XMLDeserializer.h"
#include "objects/XMLSerializer.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "particles/CubeEmitter.h"
#include "particles/ParticleSystemManager.h"
#include "particles/ParticleSysRenderable.h"
#include "platform/Random.h"
#include "ParticleTestHelpers.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace
{
constexpr float Step = 1.0f / 60.0f;

// A cube emitter that gives every particle the same start: at the origin, at rest, with a fixed lifetime.
CubeEmitter* FixedEmitter(float lifetime)
{
    // The same lifetime goes in as both ends of the range, so ages and expiry can be predicted to
    // the step.
    return new CubeEmitter(0, 0, 0, 0, 0, 0, 0, 0, lifetime, lifetime, glm::vec3(0));
}

// Guards against a division by a zero lifetime: 0/0 is NaN and would spread into the interpolated
// size, rotation and colour. One or two components stand for each vector.
bool Finite(const Particle& p)
{
    return std::isfinite(p.size) && std::isfinite(p.rotation) && std::isfinite(p.color.x) &&
           std::isfinite(p.color.w) && std::isfinite(p.position.y);
}
}

TEST(ParticleSystem, ParticlesAgeChangeColourSizeAndRotationAndDie)
{
    // Steps of 0.25 are exact in binary, so the age reaches the lifetime of 1.0 without rounding
    // and the boundary case can be tested with equality.
    CodeBuiltSystem built;
    ParticleSystemSettings& record = built.AddRecord(1, FixedEmitter(1.0f));
    ColorInterpolator::SetColor(0.0f, record.colors, glm::vec4(1, 0, 0, 1));
    ColorInterpolator::SetColor(1.0f, record.colors, glm::vec4(0, 0, 1, 0));
    // Size runs from MaxSize at birth down to MinSize at death, while rotation runs upwards from
    // MinRotation.
    record.MaxSize = 4.0f;
    record.MinSize = 1.0f;
    record.MinRotation = 0.0f;
    record.MaxRotation = 90.0f;
    ParticleSystem& system = *built.system;
    // The reference stays valid through the updates because they change particles in place; a call
    // to SetParticleCount could reallocate the vector and leave it dangling.
    const Particle& p = record.particles[0];

    system.Update(0.25f);   // born: the default particle is past its lifetime of 0
    EXPECT_TRUE(p.alive);
    EXPECT_EQ(p.age, 0.0f);
    EXPECT_EQ(p.size, 4.0f);
    system.Update(0.25f);
    // At age 0.25 of 1.0 a quarter of each range is covered: size 4 - 3 * 0.25 = 3.25, rotation 90
    // * 0.25 = 22.5, and red to blue gives 0.75 red and 0.25 blue.
    EXPECT_NEAR(p.size, 3.25f, 1e-5f);
    EXPECT_NEAR(p.rotation, 22.5f, 1e-5f);
    EXPECT_NEAR(p.color.x, 0.75f, 1e-5f);
    EXPECT_NEAR(p.color.z, 0.25f, 1e-5f);
    // These two updates bring the age to 0.5 and 0.75, so the next one lands exactly on 1.0.
    system.Update(0.25f);
    system.Update(0.25f);
    // Age equals lifetime: not reborn in this update, finished at its last colour and size.
    system.Update(0.25f);
    EXPECT_FALSE(p.alive);
    EXPECT_FALSE(system.alive);
    EXPECT_EQ(p.size, 1.0f);
    EXPECT_EQ(p.color, glm::vec4(0, 0, 1, 0));
    system.Update(0.25f);   // reborn by the next update
    EXPECT_TRUE(p.alive);
    EXPECT_EQ(p.age, 0.0f);
}

TEST(ParticleSystem, ForceAcceleratesLiveParticles)
{
    // Velocity is advanced before position: -10 * 0.1 gives -1, and that new velocity times 0.1
    // gives -0.1. With the opposite order the position would still be 0 after this first update.
    CodeBuiltSystem built;
    ParticleSystemSettings& record = built.AddRecord(1, FixedEmitter(10.0f));
    record.Force = glm::vec3(0, -10, 0);
    built.system->Update(0.1f);   // born with age 0, then moved once
    const Particle& p = record.particles[0];
    EXPECT_NEAR(p.velocity.y, -1.0f, 1e-5f);
    EXPECT_NEAR(p.position.y, -0.1f, 1e-5f);
}

TEST(ParticleSystem, LifetimeZeroIsFinishedNotNaN)
{
    CodeBuiltSystem built;
    built.AddRecord(3, FixedEmitter(0.0f));
    // This record has neither an emitter nor emission, so its particles keep their default
    // lifetime of 0 and cover the same division without ever being born.
    ParticleSystemSettings& idle = built.AddRecord(3);
    idle.emitting = false;
    ParticleSystem& system = *built.system;
    system.Update(Step);
    for (const ParticleSystemSettings& record : system.EachParticleSystem)
        for (const Particle& p : record.particles)
        {
            EXPECT_TRUE(Finite(p));
            EXPECT_FALSE(p.alive);
        }
    EXPECT_FALSE(system.alive);
}

TEST(ParticleSystem, WithoutEmitConstParticlesTheFirstExpiryReEmitsTheWholeRecord)
{
    // The particles are set by hand to reach one expiry in a single update: the first goes from
    // 0.95 to 1.05, past its lifetime of 1, while the second would only reach 0.2.
    CodeBuiltSystem built;
    ParticleSystemSettings& record = built.AddRecord(3, FixedEmitter(5.0f));
    record.EmitConstParticles = false;
    std::vector<Particle>& p = record.particles;
    p[0].alive = true, p[0].age = 0.95f, p[0].lifetime = 1.0f;
    p[1].alive = true, p[1].age = 0.1f, p[1].lifetime = 1.0f;
    // Age 0.1 is well below lifetime 3, so this particle cannot expire by itself, and its grey
    // differs from the white colour key, so recolouring would show.
    p[2].alive = false, p[2].age = 0.1f, p[2].lifetime = 3.0f, p[2].color = glm::vec4(0.5f);
    ColorInterpolator::SetColor(0.0f, record.colors, glm::vec4(1));
    built.system->Update(0.1f);
    EXPECT_TRUE(p[0].alive);
    EXPECT_EQ(p[0].lifetime, 5.0f);
    // An age of 0.1 rather than 0.2 shows the reset to 0 came before this particle's own ageing in
    // the same update.
    EXPECT_NEAR(p[1].age, 0.1f, 1e-6f);   // re-emitted by the burst, then aged
    EXPECT_EQ(p[1].lifetime, 5.0f);
    EXPECT_FALSE(p[2].alive);             // dead before the burst: stays dead, not recoloured
    EXPECT_EQ(p[2].color, glm::vec4(0.5f));
}

TEST(ParticleSystem, RecordWithoutEmitterRespawnsOnTheUnitSphereMovingOutwards)
{
    // A fixed seed makes the random directions and speeds repeat from run to run.
    Random::Seed(21);
    CodeBuiltSystem built;
    ParticleSystemSettings& record = built.AddRecord(200);
    record.MinLifetime = record.MaxLifetime = 100.0f;
    record.MinSpeed = 2.0f;
    record.MaxSpeed = 3.0f;
    built.system->Update(0.0001f);
    for (const Particle& p : record.particles)
    {
        // The update that emits a particle also moves it once, so that one step is taken back to
        // recover the starting point on the sphere.
        glm::vec3 start = p.position - p.velocity * 0.0001f;
        EXPECT_NEAR(glm::length(start), 1.0f, 1e-3f);
        float speed = glm::length(p.velocity);
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LE(speed, 3.0f + 1e-4f);
        // A positive dot product means the velocity points away from the centre, whatever the
        // random direction is.
        EXPECT_GT(glm::dot(p.velocity, start), 0.0f);
    }
}

TEST(ParticleSystem, EmissionUsesTheObjectPosition)
{
    ObjectAllocatorRegistry pools;
    GameObject object;
    // The object needs a Transform to supply the position, which CodeBuiltSystem does not provide,
    // so the record is assembled here and recordCount is set by hand as AddRecord would do.
    auto* transform = MakePooled<Transform>();
    transform->position = glm::vec3(4, 5, 6);
    object.AddComponent("Transform", transform);
    auto* system = MakePooled<ParticleSystem>();
    object.AddComponent("ParticleSystem", system);
    system->EachParticleSystem.emplace_back();
    system->EachParticleSystem[0].m_pParticleEmitter = FixedEmitter(1.0f);
    system->EachParticleSystem[0].emitting = true;
    system->EachParticleSystem[0].EmitConstParticles = true;
    ParticleSystem::SetParticleCount(0, *system, 2);
    system->recordCount = 1;
    system->Init();
    system->Update(Step);
    EXPECT_EQ(system->EachParticleSystem[0].particles[1].emissionPosition, glm::vec3(4, 5, 6));
    system->Terminate();
}

TEST(ParticleSystem, AliveFlagDescribesTheLastRecordOnly)
{
    // The first record has a live particle, but the second never emits, so the flag ends up false.
    // Code that reads it cannot conclude that the whole system is finished.
    CodeBuiltSystem built;
    built.AddRecord(1, FixedEmitter(10.0f));
    ParticleSystemSettings& finished = built.AddRecord(1, FixedEmitter(10.0f));
    finished.emitting = false;
    built.system->Update(Step);
    EXPECT_TRUE(built.Record(0).particles[0].alive);
    EXPECT_FALSE(built.system->alive);
}

TEST(ParticleSystem, SetParticleCountKeepsTheFirstParticlesAndAppendsDefaults)
{
    CodeBuiltSystem built;
    ParticleSystemSettings& record = built.AddRecord(4);
    record.particles[1].size = 7.0f;
    ParticleSystem::SetParticleCount(0, *built.system, 2);
    ASSERT_EQ(record.particles.size(), 2u);
    EXPECT_EQ(record.particles[1].size, 7.0f);
    // There are four vertices for each particle, so 2 particles need 8 and 5 need 20; the vertex
    // array has to be resized together with the particles.
    EXPECT_EQ(record.vertices.size(), 8u);
    ParticleSystem::SetParticleCount(0, *built.system, 5);
    ASSERT_EQ(record.particles.size(), 5u);
    EXPECT_EQ(record.particles[1].size, 7.0f);
    // Valid only until the next SetParticleCount, which empties the vector.
    const Particle& fresh = record.particles[4];
    EXPECT_EQ(fresh.size, 1.0f);
    EXPECT_EQ(fresh.spiralFactors[5], 1.0f);
    EXPECT_EQ(fresh.spiralFactors[0], 0.0f);
    EXPECT_EQ(fresh.lifetime, 0.0f);
    EXPECT_FALSE(fresh.alive);
    EXPECT_EQ(record.vertices.size(), 20u);
    // A negative count is treated as zero instead of being converted to a huge unsigned size.
    ParticleSystem::SetParticleCount(0, *built.system, -3);
    EXPECT_TRUE(record.particles.empty());
}

TEST(ParticleSystem, ToggleEmissionTwiceRestoresTheCountAndLeavesTheArray)
{
    CodeBuiltSystem built;
    ParticleSystemSettings& record = built.AddRecord(6);
    ParticleSystem::ToggleEmission(*built.system);
    EXPECT_FALSE(record.emitting);
    // Switching off clears only the count; the particle array keeps its 6 entries, so switching on
    // again needs no new particles.
    EXPECT_EQ(record.NumberOfParticles, 0);
    EXPECT_EQ(record.particles.size(), 6u);
    ParticleSystem::ToggleEmission(*built.system);
    EXPECT_TRUE(record.emitting);
    EXPECT_EQ(record.NumberOfParticles, 6);
    EXPECT_EQ(record.particles.size(), 6u);

    // An AlwaysActive record ignores the toggle, so both its flag and its count stay as they were.
    record.AlwaysActive = true;
    ParticleSystem::ToggleEmission(*built.system);
    EXPECT_TRUE(record.emitting);
    EXPECT_EQ(record.NumberOfParticles, 6);
}

TEST(ParticleSystem, ToggleEmissionWithoutRecordsDoesNothing)
{
    ParticleSystem system;
    ParticleSystem::ToggleEmission(system);
    EXPECT_TRUE(system.EachParticleSystem.empty());
}

TEST(ParticleSystem, StopUnnamedEmittersStopsOnlyUnnamedRecordsThatAreNotAlwaysActive)
{
    // One record for each case: unnamed, named, and unnamed but always active. They are read back
    // through Record by index, since references kept from earlier appends might no longer be
    // valid.
    CodeBuiltSystem built;
    built.AddRecord(1);
    built.AddRecord(1).ParticleEffectName = "WindParticles";
    built.AddRecord(1).AlwaysActive = true;
    ParticleSystem::StopUnnamedEmitters(*built.system);
    EXPECT_FALSE(built.Record(0).emitting);
    EXPECT_TRUE(built.Record(1).emitting);
    EXPECT_TRUE(built.Record(2).emitting);
}

TEST(ParticleSystem, StoppedRecordsLetLiveParticlesFinish)
{
    CodeBuiltSystem built;
    ParticleSystemSettings& record = built.AddRecord(1, FixedEmitter(0.5f));
    // This update has to run before emission stops, or there would be no live particle to finish.
    built.system->Update(Step);
    record.emitting = false;
    // Sixty steps make one second, twice the lifetime of 0.5, so a record that still emitted would
    // have had time for a rebirth.
    for (int i = 0; i < 60; ++i)
        built.system->Update(Step);
    EXPECT_FALSE(record.particles[0].alive);
    EXPECT_GT(record.particles[0].age, record.particles[0].lifetime);
}

TEST(ParticleSystem, SerializeWritesTheFileNameOnlyWhileTheSaveFlagIsSet)
{
    ParticleSystem system;
    system.ParticleSystemFile = "Fire.xml";
    TempFolder folder;
    const std::string saved = folder.File("saved.xml");
    {
        // Despite the names, XMLDeserializer writes the file and XMLSerializer reads it back.
        XMLDeserializer writer(saved);
        writer.AddSiblingElement("Level");
        system.Serialize(writer);
        ASSERT_TRUE(writer.SaveFile(saved));
    }
    XMLSerializer reader(saved);
    std::string name, file;
    // The reader starts below the root, so the first name it reports is ParticleSystem and not
    // Level.
    reader.GetElementName(name);
    ASSERT_EQ(name, "ParticleSystem");
    ASSERT_TRUE(reader.EnterChildren());
    reader.GetElementName(name);
    EXPECT_EQ(name, "ParticleSystemFile");
    reader.ReadString(file);
    EXPECT_EQ(file, "Fire.xml");
    EXPECT_FALSE(reader.Next());

    system.saveFlag = false;
    // A separate file keeps the text saved by the first half from being mistaken for this result.
    const std::string unsaved = folder.File("unsaved.xml");
    XMLDeserializer writer(unsaved);
    writer.AddSiblingElement("Level");
    system.Serialize(writer);
    ASSERT_TRUE(writer.SaveFile(unsaved));
    EXPECT_EQ(ReadText(unsaved).find("ParticleSystem"), std::string::npos) << ReadText(unsaved);
}

TEST(ParticleSystemManager, RegistersBothCreatorsAndUpdatesJoinedSystemsInOrder)
{
    ObjectAllocatorRegistry pools;
    // The factory has to exist before the manager, which registers its creators there;
    // CreateComponent would otherwise have nothing to build from.
    Factory factory;
    ParticleSystemManager manager;
    EXPECT_EQ(manager.GetName(), "ParticleSystemManager");
    Component* made = factory.CreateComponent("ParticleSystem");
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetTypeName(), "ParticleSystem");
    Component* renderable = factory.CreateComponent("ParticleSysRenderable");
    ASSERT_NE(renderable, nullptr);
    EXPECT_FALSE(static_cast<ParticleSysRenderable*>(renderable)->CastShadow);
    // No GameObject owns this component, so the test destroys it while the pool registry is still
    // alive.
    renderable->Destroy();

    auto* system = static_cast<ParticleSystem*>(made);
    system->EachParticleSystem.emplace_back();
    system->EachParticleSystem[0].m_pParticleEmitter = FixedEmitter(10.0f);
    system->EachParticleSystem[0].emitting = true;
    ParticleSystem::SetParticleCount(0, *system, 1);
    system->recordCount = 1;
    // Init is what puts the system on the manager's list; until then manager.Update would not
    // reach it.
    system->Init();
    ASSERT_EQ(manager.GetSystems().size(), 1u);
    manager.Update(0.5f);
    manager.Update(0.5f);
    // The first update only gives birth, so two updates of 0.5 leave an age of 0.5 and not 1.
    EXPECT_NEAR(system->EachParticleSystem[0].particles[0].age, 0.5f, 1e-6f);
    system->Terminate();
    system->Destroy();
    EXPECT_TRUE(manager.GetSystems().empty());
}

TEST(ParticleSystemManager, ASecondRegistrationIsRefusedWithoutLeaking)
{
    ObjectAllocatorRegistry pools;
    Factory factory;
    {
        // The first manager is gone before the second registers with the same factory. A component
        // can still be created afterwards, so creation does not depend on the first manager being
        // alive.
        ParticleSystemManager first;
    }
    ParticleSystemManager second;
    Component* made = factory.CreateComponent("ParticleSystem");
    ASSERT_NE(made, nullptr);
    made->Destroy();
}
