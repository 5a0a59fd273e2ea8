/*
 * Checks how sections opened and closed by name become timed records, and how those records are
 * written out as an indented log. Sections are started and ended in nested order, then either the
 * records are inspected directly or the log is written and compared as text. The tests run in a
 * temporary working directory, with message boxes collected in a list instead of shown. Most use a
 * profiler of their own; the last two go through the shared instances of Profiler and Profiler2.
 */
#include "core/Profiler.h"
#include "core/Profiler2.h"
#include "core/SectionProfiler.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Gives each test an empty box list and a working directory for its logs. SetUp changes two
// process-wide things, the current directory and the message box hook, and TearDown must put both
// back.
class ProfilerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        folder = std::filesystem::temp_directory_path() / ("ostrel_profiler_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        previous = std::filesystem::current_path();
        // Log names carry no folder, so the files land in whatever directory is current.
        std::filesystem::current_path(folder);
        SetMessageBoxHook([this](const std::string& caption, const std::string& text) { boxes.push_back(caption + "|" + text); });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be gone before the fixture is destroyed.
        SetMessageBoxHook(nullptr);
        // Leaves the folder before deleting it, so the process is not left in a directory that no
        // longer exists.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
    std::string ReadLog(SectionProfiler& profiler)
    {
        std::ifstream file(profiler.LogFileName());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::filesystem::path folder, previous;
    std::vector<std::string> boxes;
};
}

TEST_F(ProfilerTest, NestedSectionsRecordTheirTimesAndChildren)
{
    SectionProfiler profiler("ProfilerData", "profiler");
    profiler.Start("Engine");
    profiler.Start("Audio");
    profiler.End("Audio", 0.002);
    profiler.End("Engine", 0.016);
    const auto& records = profiler.GetRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "Engine");
    EXPECT_DOUBLE_EQ(records[0].seconds, 0.016);
    // Children are indices into the records: 1 is Audio, the second section started.
    EXPECT_EQ(records[0].children, std::vector<int>{1});
    EXPECT_DOUBLE_EQ(records[1].seconds, 0.002);

    profiler.WriteLog();
    // Indentation, name and dots fill 40 columns: 6 + 34 for Engine, 5 + 5 + 30 for Audio. The
    // percentage is the share of the root's time, 0.002 / 0.016 = 12.5%.
    const std::string expected = "\n->Engine" + std::string(34, '.') + "Time: 0.016" + std::string(15, '.') + "100%\n" +
                                 "     ->Audio" + std::string(30, '.') + "Time: 0.002" + std::string(15, '.') + "12.5%\n\n\n";
    EXPECT_EQ(ReadLog(profiler), expected);
}

TEST_F(ProfilerTest, ClosingTheWrongSectionReportsTheInnermostName)
{
    struct Case
    {
        SectionProfiler profiler;
        const char* expected;
    };
    Case cases[] = {
        {SectionProfiler("ProfilerData", "profiler"), "Profiler badly used! NOOB!|You forgot to end profiler for B"},
        {SectionProfiler("Profiler2Data", "Profiler2"), "Profiler2 badly used! NOOB!|You forgot to end Profiler2 for B"},
    };
    for (Case& c : cases)
    {
        boxes.clear();
        c.profiler.Start("A");
        c.profiler.Start("B");
        // B is still open, so ending A is refused: the box names B, and the 1.0 seconds are not
        // stored.
        c.profiler.End("A", 1.0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], c.expected);
        EXPECT_DOUBLE_EQ(c.profiler.GetRecords()[0].seconds, 0.0) << "nothing recorded";
        EXPECT_TRUE(c.profiler.GetRecords()[0].children.empty());
        // Drops the sections left open; without it the next Start would still be nested under
        // them.
        c.profiler.EndFrame();
        c.profiler.Start("Engine");
        c.profiler.End("Engine", 1.0); // the next frame starts clean
        EXPECT_EQ(boxes.size(), 1u);
    }
}

TEST_F(ProfilerTest, ChildrenAreListedLastClosedFirst)
{
    SectionProfiler profiler("ProfilerData", "profiler");
    profiler.Start("Engine");
    for (const char* name : {"X", "Y", "Z"})
    {
        profiler.Start(name);
        profiler.End(name, 0.001);
    }
    profiler.End("Engine", 0.004);
    profiler.WriteLog();
    const std::string log = ReadLog(profiler);
    const auto z = log.find("->Z"), y = log.find("->Y"), x = log.find("->X");
    // Checking x alone is enough: npos is the largest value, so a missing Engine, Z or Y fails one
    // of the comparisons below.
    ASSERT_NE(x, std::string::npos);
    EXPECT_LT(log.find("->Engine"), z);
    EXPECT_LT(z, y);
    EXPECT_LT(y, x);
}

TEST_F(ProfilerTest, TheIndentationGrowsAtEveryParentAndNeverShrinks)
{
    // Engine { A, B { B1 } }: the walk writes Engine, B, B1, A; the indentation grows at Engine and at B,
    // so A, written after B's child, keeps B's deeper indentation.
    SectionProfiler profiler("ProfilerData", "profiler");
    profiler.Start("Engine");
    profiler.Start("A");
    profiler.End("A", 0.5);
    profiler.Start("B");
    profiler.Start("B1");
    profiler.End("B1", 0.125);
    profiler.End("B", 0.25);
    profiler.End("Engine", 1.0);
    profiler.WriteLog();
    auto line = [](const std::string& indent, const std::string& name, const std::string& seconds,
                   const std::string& percent) {
        // The dots shrink as the indentation grows: B has 40 - 5 - 1 = 34 of them, B1 has 40 - 10
        // - 2 = 28.
        return indent + "->" + name + std::string(40 - indent.size() - name.size(), '.') + "Time: " + seconds +
               std::string(15, '.') + percent + "%\n";
    };
    const std::string five(5, ' '), ten(10, ' ');
    // Percentages refer to the root, not the direct parent: B1 shows 0.125 / 1 = 12.5%, although
    // it took half of B's time.
    EXPECT_EQ(ReadLog(profiler), "\n" + line("", "Engine", "1", "100") + line(five, "B", "0.25", "25") +
                                     line(ten, "B1", "0.125", "12.5") + line(ten, "A", "0.5", "50") + "\n\n");
}

TEST_F(ProfilerTest, AFortyCharacterRootNameGetsNoDots)
{
    SectionProfiler profiler("ProfilerData", "profiler");
    const std::string name(40, 'N');
    profiler.Start(name);
    profiler.End(name, 0.5);
    profiler.WriteLog();
    // The name fills all 40 columns, leaving 40 - 40 = 0 dots, so "Time:" follows it directly.
    EXPECT_EQ(ReadLog(profiler), "\n->" + name + "Time: 0.5" + std::string(15, '.') + "100%\n\n\n");
}

TEST_F(ProfilerTest, TwoDumpsAppendToTheSameFile)
{
    SectionProfiler profiler("Profiler2Data", "Profiler2");
    profiler.Start("Engine");
    profiler.End("Engine", 0.25);
    profiler.WriteLog();
    const std::string name = profiler.LogFileName();
    // Writing neither clears the records nor picks a new name, so the same block is appended a
    // second time.
    profiler.WriteLog();
    EXPECT_EQ(profiler.LogFileName(), name);
    const std::string one = "\n->Engine" + std::string(34, '.') + "Time: 0.25" + std::string(15, '.') + "100%\n\n\n";
    EXPECT_EQ(ReadLog(profiler), one + one);
}

TEST_F(ProfilerTest, ARepeatedNameKeepsItsOwnRecord)
{
    SectionProfiler profiler("ProfilerData", "profiler");
    profiler.Start("Engine");
    profiler.Start("Graphics");
    profiler.Start("Graphics"); // nested under a section of the same name
    // Closes the innermost section, so 0.001 goes to record 2 and the following 0.003 to record 1.
    profiler.End("Graphics", 0.001);
    profiler.End("Graphics", 0.003);
    profiler.End("Engine", 0.01);
    const auto& records = profiler.GetRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].children, std::vector<int>{2});
    // A section listed as its own child would send the log's walk round in a circle.
    EXPECT_TRUE(records[2].children.empty()) << "never its own child";
    EXPECT_DOUBLE_EQ(records[1].seconds, 0.003);
    EXPECT_DOUBLE_EQ(records[2].seconds, 0.001);
    profiler.WriteLog(); // terminates
    // Ten spaces mark the inner Graphics: five each from Engine and the outer Graphics.
    EXPECT_NE(ReadLog(profiler).find("          ->Graphics"), std::string::npos);
}

TEST_F(ProfilerTest, LogNamesCarryTheDateAndTimeStamp)
{
    // Month and day are printed as given, while the year counts from 1900: 124 becomes "24".
    EXPECT_EQ(SectionProfiler::MakeStamp(12, 21, 124, 10, 21, 53), "122124 - 102153");
    const std::string name = Profiler::Instance().LogFileName();
    EXPECT_EQ(name.rfind("ProfilerData (", 0), 0u);
    // The placeholder letters only supply the length, 15 characters for the stamp.
    EXPECT_EQ(name.size(), std::string("ProfilerData (MMDDYY - HHMMSS).log").size());
    EXPECT_EQ(Profiler2::Instance().LogFileName().rfind("Profiler2Data (", 0), 0u);
}

TEST_F(ProfilerTest, EndFrameDropsTheRecords)
{
    Profiler::Start("Engine");
    Profiler::End("Engine", 0.1);
    EXPECT_EQ(Profiler::Instance().GetRecords().size(), 1u);
    // Also leaves the shared instance empty for whatever uses it next in this process.
    Profiler::EndFrame();
    EXPECT_TRUE(Profiler::Instance().GetRecords().empty());
}
