/*
 * Checks how particle files become the records of a ParticleSystem. The tests write XML into a
 * scratch game folder, load it through a reader and inspect the records by index. Records are read
 * in file order and some values carry over from one to the next, so a record can depend on those
 * before it, while other values start afresh. The scratch folder changes the working directory of
 * the process and the box recorder installs a global hook; both undo this in their destructors, so
 * they must live as long as the test needs them.
 */
#include "core/Engine.h"
#include "objects/XMLSerializer.h"
#include "particles/CubeEmitter.h"
#include "particles/LineEmitter.h"
#include "particles/ParticleSystem.h"
#include "particles/ParticleSystemManager.h"
#include "particles/SphereEmitter.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// A scratch folder laid out like Game/, entered for the test and removed afterwards.
struct ScratchGameFolder
{
    // The process id keeps test processes that run side by side out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("ostrel_particles_" + std::to_string(getpid()));
    fs::path previous = fs::current_path();

    ScratchGameFolder()
    {
        fs::create_directories(root / "Assets" / "Particles");
        fs::current_path(root);
    }
    ~ScratchGameFolder()
    {
        // Leaves the folder before deleting it, so that the process does not keep a removed
        // working directory.
        fs::current_path(previous);
        fs::remove_all(root);
    }
    std::string Write(const std::string& name, const std::string& text) const
    {
        fs::path path = root / "Assets" / "Particles" / name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a reader opens it.
        std::ofstream(path) << text;
        return path.string();
    }
};

struct RecordedBoxes
{
    std::vector<std::string> captions;
    RecordedBoxes()
    {
        // The hook captures this, so the recorder must stay at its address while installed, and
        // the destructor has to remove the hook before captions is gone.
        SetMessageBoxHook([this](const std::string& caption, const std::string&) { captions.push_back(caption); });
    }
    ~RecordedBoxes() { SetMessageBoxHook(nullptr); }
};

// Loads a file on construction and terminates the system at the end of the scope. The reader is
// needed only during loading. References from Record point into the system, so they must not
// outlive this object.
struct LoadedSystem
{
    ParticleSystem system;
    explicit LoadedSystem(const std::string& path)
    {
        XMLSerializer reader(path);
        ParticleSystem::LoadParticleFile(system, reader);
    }
    ~LoadedSystem() { system.Terminate(); }
    // at() throws for an index without a record instead of reading past the end.
    const ParticleSystemSettings& Record(int i) const { return system.EachParticleSystem.at(i); }
};

// Gives four records: a cube that sets nearly everything, a sphere that leaves much out, an
// element with another name, and a line. The gaps in the later ones show which values carry over
// and which are reset. The cube's emitter block and its ParticleData both hold speed and lifetime
// ranges, with different numbers so that a mix-up shows.
const char* EveryField = R"(<ParticleFile>
  <Attach bool="0"/>
  <NewParticleSystem>
    <CubeEmitter>
      <Width><MinWidth float="-1"/><MaxWidth float="1"/></Width>
      <Height><MinHeight float="0"/><MaxHeight float="2"/></Height>
      <Depth><MinDepth float="-3"/><MaxDepth float="3"/></Depth>
      <Speed><MinSpeed float="4"/><MaxSpeed float="5"/></Speed>
      <LifeTime><MinLifetime float="1"/><MaxLifetime float="2"/></LifeTime>
      <Origin><OriginX float="0.5"/><OriginY float="1.5"/><OriginZ float="2.5"/></Origin>
      <EmitConstParticles bool="1"/>
      <NumberOfParticles int="25"/>
      <Autoplay bool="1"/>
      <BlendingType int="0"/>
      <AlwaysActive bool="0"/>
      <NeedToApplyY bool="0"/>
    </CubeEmitter>
    <ParticleData>
      <LifeTime><MinLifetime float="3"/><MaxLifetime float="4"/></LifeTime>
      <Speed><MinSpeed float="6"/><MaxSpeed float="7"/></Speed>
      <Rotation><MinRotation float="10"/><MaxRotation float="20"/></Rotation>
      <Size><MinSize float="0.5"/><MaxSize float="2"/></Size>
      <Force><ForceX float="0"/><ForceY float="-9.8"/><ForceZ float="1"/></Force>
      <Texture string="FireParticle.dds"/>
      <ParticleEffectName string="Flame"/>
    </ParticleData>
    <ColorInterpolatorData>
      <Color><time float="0"/><ColorX float="1"/><ColorY float="0.5"/><ColorZ float="0"/><ColorW float="1"/></Color>
      <Color><time float="1"/><ColorW float="0"/></Color>
    </ColorInterpolatorData>
  </NewParticleSystem>
  <NewParticleSystem>
    <SphereEmitter>
      <Radius><MaximumRadius float="3"/><MinimumRadius float="2"/></Radius>
      <Inclination><MaxInclination float="90"/><MinInclination float="10"/></Inclination>
      <Azimuth><MaxAzimuth float="360"/><MinAzimuth float="0"/></Azimuth>
      <NumberOfParticles/>
      <BlendingType/>
    </SphereEmitter>
    <ColorInterpolatorData>
      <Color><ColorX float="0.25"/></Color>
    </ColorInterpolatorData>
  </NewParticleSystem>
  <AnyOtherName/>
  <NewParticleSystem>
    <LineEmitter>
      <FirstPoint><FirstPointX float="1"/><FirstPointY float="2"/><FirstPointZ float="3"/></FirstPoint>
      <SecondPoint><SecondPointX float="4"/><SecondPointY float="5"/><SecondPointZ float="6"/></SecondPoint>
      <NeedToApplyObjTrans bool="0"/>
      <Autoplay bool="0"/>
      <AlwaysActive bool="1"/>
    </LineEmitter>
  </NewParticleSystem>
</ParticleFile>
)";
}

TEST(ParticleFileReader, ReadsEveryFieldOfARecord)
{
    ScratchGameFolder folder;
    LoadedSystem loaded(folder.Write("All.xml", EveryField));
    const ParticleSystem& system = loaded.system;
    // The leading Attach is not counted, but AnyOtherName is, so an element does not need the name
    // NewParticleSystem to become a record.
    ASSERT_EQ(system.recordCount, 4);
    EXPECT_FALSE(system.Attach);

    const ParticleSystemSettings& r = loaded.Record(0);
    EXPECT_EQ(r.emitterKind, ParticleSystemSettings::Cube);
    // dynamic_cast gives null for another emitter type, so the check below proves the type as
    // well.
    auto* cube = dynamic_cast<CubeEmitter*>(r.m_pParticleEmitter);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->MinWidth, -1.0f);
    EXPECT_EQ(cube->MaxHeight, 2.0f);
    EXPECT_EQ(cube->MinDepth, -3.0f);
    EXPECT_EQ(cube->MaxSpeed, 5.0f);
    // The emitter's 1 comes from its own LifeTime block and stays apart from the record's 3, which
    // comes from ParticleData.
    EXPECT_EQ(cube->MinLifetime, 1.0f);
    EXPECT_EQ(cube->origin, glm::vec3(0.5f, 1.5f, 2.5f));
    EXPECT_TRUE(r.EmitConstParticles);
    EXPECT_EQ(r.NumberOfParticles, 25);
    EXPECT_EQ(r.particles.size(), 25u);
    // Four vertices for each particle: 25 * 4 = 100.
    EXPECT_EQ(r.vertices.size(), 100u);
    EXPECT_TRUE(r.emitting);
    EXPECT_EQ(r.BlendingType, 0);
    EXPECT_FALSE(r.AlwaysActive);
    EXPECT_FALSE(r.NeedToApplyY);
    // The cube does not name this field, so this is the default.
    EXPECT_TRUE(r.NeedToApplyObjTrans);
    EXPECT_EQ(r.MinLifetime, 3.0f);
    EXPECT_EQ(r.MaxSpeed, 7.0f);
    EXPECT_EQ(r.MinRotation, 10.0f);
    EXPECT_EQ(r.MaxSize, 2.0f);
    EXPECT_EQ(r.Force, glm::vec3(0.0f, -9.8f, 1.0f));
    EXPECT_EQ(r.textureName, "FireParticle.dds");
    EXPECT_EQ(r.ParticleEffectName, "Flame");
    ASSERT_EQ(r.colors.keys.size(), 2u);
    // Keys are looked up by exact float, which works because 0 and 1 have exact representations.
    EXPECT_EQ(r.colors.keys.at(0.0f), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    // Components missing from a Color keep the previous Color's values.
    EXPECT_EQ(r.colors.keys.at(1.0f), glm::vec4(1.0f, 0.5f, 0.0f, 0.0f));
}

TEST(ParticleFileReader, LaterRecordsCarryOverAndResetTheRightValues)
{
    ScratchGameFolder folder;
    LoadedSystem loaded(folder.Write("All.xml", EveryField));

    // The sphere names neither speed, origin nor texture, so what it shows for them comes from the
    // cube before it.
    const ParticleSystemSettings& sphere = loaded.Record(1);
    auto* shell = dynamic_cast<SphereEmitter*>(sphere.m_pParticleEmitter);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->MinimumRadius, 2.0f);
    EXPECT_EQ(shell->MaxInclination, 90.0f);
    EXPECT_EQ(shell->MaxSpeed, 5.0f);                   // carried from the cube
    EXPECT_EQ(shell->origin, glm::vec3(0.5f, 1.5f, 2.5f));
    EXPECT_EQ(sphere.NumberOfParticles, 25);            // the attribute is missing: previous value
    EXPECT_EQ(sphere.BlendingType, 0);                  // the attribute is missing: 0
    EXPECT_TRUE(sphere.NeedToApplyY);                   // reset per record
    EXPECT_EQ(sphere.ParticleEffectName, "");           // reset per record
    EXPECT_EQ(sphere.textureName, "FireParticle.dds");  // kept for the file
    EXPECT_TRUE(sphere.EmitConstParticles);
    // A Color without "time" overwrites the key of the previous one; its block started from zero.
    ASSERT_EQ(sphere.colors.keys.size(), 2u);
    EXPECT_EQ(sphere.colors.keys.at(1.0f), glm::vec4(0.25f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(sphere.colors.keys.at(0.0f), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));

    const ParticleSystemSettings& other = loaded.Record(2);
    // This element is empty, so even the emitter kind is taken from the sphere before it.
    EXPECT_EQ(other.emitterKind, ParticleSystemSettings::Sphere);
    EXPECT_NE(dynamic_cast<SphereEmitter*>(other.m_pParticleEmitter), nullptr);
    // The kind carries over but the object does not: the record gets a separate emitter, so
    // changing one leaves the other alone.
    EXPECT_NE(other.m_pParticleEmitter, sphere.m_pParticleEmitter);
    // Without a BlendingType element the value is 1, although the record before had 0. That 0 came
    // from an element present without its attribute, which is a different case.
    EXPECT_EQ(other.BlendingType, 1);
    EXPECT_EQ(other.colors.keys.size(), 2u);
    EXPECT_EQ(other.textureName, "FireParticle.dds");

    const ParticleSystemSettings& line = loaded.Record(3);
    auto* segment = dynamic_cast<LineEmitter*>(line.m_pParticleEmitter);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(line.emitterKind, ParticleSystemSettings::Line);
    EXPECT_EQ(segment->firstPoint, glm::vec3(1, 2, 3));
    EXPECT_EQ(segment->secondPoint, glm::vec3(4, 5, 6));
    // The file's "0" replaces the default of true seen in the first record.
    EXPECT_FALSE(line.NeedToApplyObjTrans);
    EXPECT_TRUE(line.AlwaysActive);
    EXPECT_TRUE(line.emitting);   // AlwaysActive emits whatever Autoplay says
}

TEST(ParticleFileReader, BadValuesReadAsSafeDefaults)
{
    ScratchGameFolder folder;
    // Three kinds of bad input: an emitter name in the wrong case together with unreadable sizes,
    // a negative count, and a count that is not a number.
    LoadedSystem loaded(folder.Write("Bad.xml", R"(<ParticleFile>
  <NewParticleSystem>
    <cubeemitter><NumberOfParticles int="9"/></cubeemitter>
    <ParticleData>
      <Size><MinSize float="abc"/><MaxSize/><Unknown float="3"/></Size>
      <Texture/>
    </ParticleData>
    <SomethingElse int="4"/>
  </NewParticleSystem>
  <NewParticleSystem>
    <CubeEmitter><NumberOfParticles int="-5"/><Autoplay bool="false"/></CubeEmitter>
  </NewParticleSystem>
  <NewParticleSystem>
    <CubeEmitter><NumberOfParticles int="seven"/></CubeEmitter>
  </NewParticleSystem>
</ParticleFile>
)"));
    ASSERT_EQ(loaded.system.recordCount, 3);
    const ParticleSystemSettings& first = loaded.Record(0);
    EXPECT_EQ(first.m_pParticleEmitter, nullptr);   // names compare case-sensitively
    // The 9 stands inside the unrecognised emitter element, so it does not reach the record.
    EXPECT_EQ(first.NumberOfParticles, 0);
    // The text "abc" and the missing attribute both give 0.
    EXPECT_EQ(first.MinSize, 0.0f);
    EXPECT_EQ(first.MaxSize, 0.0f);
    EXPECT_EQ(first.textureName, "");
    EXPECT_FALSE(first.emitting);
    const ParticleSystemSettings& negative = loaded.Record(1);
    // A negative count becomes 0 before the particle list is sized; converted to an unsigned size,
    // -5 would be enormous.
    EXPECT_EQ(negative.NumberOfParticles, 0);
    EXPECT_TRUE(negative.particles.empty());
    EXPECT_TRUE(negative.emitting);   // "bool" is true unless exactly "0"
    // That previous value is the second record's count, which is 0 after the -5 was replaced.
    EXPECT_EQ(loaded.Record(2).NumberOfParticles, 0);   // not a number: the previous value
}

TEST(ParticleFileReader, CountsAboveTheMaximumAreRefusedOnceAndReadAsTheMaximum)
{
    ScratchGameFolder folder;
    // The first count is above the limit and is cut to 100000. The second record has no count and
    // inherits the cut value. The third equals the limit exactly, so it is accepted without a
    // message.
    const std::string path = folder.Write("Huge.xml", R"(<ParticleFile>
  <NewParticleSystem><CubeEmitter><NumberOfParticles int="2000000000"/></CubeEmitter></NewParticleSystem>
  <NewParticleSystem><CubeEmitter/></NewParticleSystem>
  <NewParticleSystem><CubeEmitter><NumberOfParticles int="100000"/></CubeEmitter></NewParticleSystem>
</ParticleFile>
)");
    // Capturing has to start before the load, because LoadedSystem reads the file in its
    // constructor.
    testing::internal::CaptureStderr();
    LoadedSystem loaded(path);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(loaded.system.recordCount, 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(loaded.Record(i).NumberOfParticles, ParticleSystem::MaxParticleCount) << i;
        // The list is sized from the cut count, not from the number in the file.
        EXPECT_EQ(loaded.Record(i).particles.size(), std::size_t(ParticleSystem::MaxParticleCount)) << i;
    }
    // Comparing the whole text shows that one message was written, not one for each record.
    EXPECT_EQ(said, "Particle file " + path + ": NumberOfParticles 2000000000 is above the maximum of 100000, "
                    "which is used\n");
}

TEST(ParticleSystem, AParticleFileNamedOutsideTheParticleFolderIsRefused)
{
    ScratchGameFolder folder;
    // This file exists and holds a record, so a count of 0 below comes from the refusal and not
    // from a missing or empty file. It lies two levels above Assets/Particles, exactly where
    // ../../ leads.
    std::ofstream(folder.root / "Outside.xml") << "<ParticleFile><NewParticleSystem/></ParticleFile>";
    std::string level = folder.Write("Level.xml", R"(<Level>
  <ParticleSystem><ParticleSystemFile string="../../Outside.xml"/></ParticleSystem>
</Level>)");
    XMLSerializer reader(level);
    ParticleSystem outside;
    testing::internal::CaptureStderr();
    // The reader stands on the ParticleSystem element after construction, which is where
    // Deserialize expects it.
    outside.Deserialize(reader);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(outside.recordCount, 0);
    EXPECT_EQ(said, "Refused particle file outside the particles folder: ../../Outside.xml\n");
}

TEST(ParticleFileReader, AFileWithOnlyAttachHoldsNoRecord)
{
    ScratchGameFolder folder;
    LoadedSystem loaded(folder.Write("Attach.xml", R"(<ParticleFile><Attach bool="0"/></ParticleFile>)"));
    // The leading Attach is taken as a setting of the whole system, so nothing is left to become a
    // record.
    EXPECT_FALSE(loaded.system.Attach);
    EXPECT_EQ(loaded.system.recordCount, 0);
}

TEST(ParticleFileReader, AttachCountsOnlyAsTheFirstElement)
{
    ScratchGameFolder folder;
    LoadedSystem loaded(folder.Write("Late.xml", R"(<ParticleFile><NewParticleSystem/><Attach bool="0"/></ParticleFile>)"));
    // In second place Attach is treated as one more record: its "0" is not applied, the flag stays
    // true and the count is 2.
    EXPECT_TRUE(loaded.system.Attach);
    EXPECT_EQ(loaded.system.recordCount, 2);
}

TEST(ParticleSystem, DeserializeLoadsTheNamedFileFromTheParticleFolder)
{
    ScratchGameFolder folder;
    folder.Write("Two.xml", R"(<ParticleFile><NewParticleSystem/><NewParticleSystem/></ParticleFile>)");
    // Three components in a row: one names a file that exists, one a file that does not, and one
    // names no file.
    std::string level = folder.Write("Level.xml", R"(<Level>
  <ParticleSystem><ParticleSystemFile string="Two.xml"/></ParticleSystem>
  <ParticleSystem><ParticleSystemFile string="Missing.xml"/></ParticleSystem>
  <ParticleSystem/>
</Level>)");
    XMLSerializer reader(level);
    // Installed before the first Deserialize, so that the box for Missing.xml is recorded.
    RecordedBoxes boxes;
    ParticleSystem found, missing, unnamed;
    found.Deserialize(reader);
    EXPECT_EQ(found.ParticleSystemFile, "Two.xml");
    EXPECT_EQ(found.recordCount, 2);
    // This step reaches the next component only because Deserialize has brought the cursor back to
    // its own element; otherwise it would move among the children.
    ASSERT_TRUE(reader.Next());
    missing.Deserialize(reader);
    EXPECT_EQ(missing.recordCount, 0);
    // Exactly one box: the file that was found raised none, and the missing one is reported once
    // while the system stays empty.
    EXPECT_EQ(boxes.captions, std::vector<std::string>{"TinyXML2 ERROR"});
    ASSERT_TRUE(reader.Next());
    unnamed.Deserialize(reader);
    EXPECT_EQ(unnamed.recordCount, 0);
    EXPECT_EQ(boxes.captions.size(), 1u);   // no file name: nothing is opened
    std::string name;
    reader.GetElementName(name);
    EXPECT_EQ(name, "ParticleSystem");      // the reader is back on the component's element
}

TEST(ParticleSystem, ParticleFolderFollowsTheMode)
{
    // Has to be read before the manager exists, because constructing one with true switches the
    // folder that this static function returns. Both forms are relative, so they depend on the
    // working directory, which is why the tests above enter the scratch folder before loading by
    // file name.
    EXPECT_EQ(ParticleSystem::ParticleFolder(), ".\\Assets\\Particles\\");
    ParticleSystemManager editor(true);
    EXPECT_EQ(ParticleSystem::ParticleFolder(), "..\\Assets\\Particles\\");
}
