/*
 * Checks the XML cursor classes against small files in a temporary folder. XMLSerializer is the
 * reading side: it starts on the root's first child, steps through siblings and tracks the depth
 * as children are entered and left. XMLDeserializer is the writing side: it builds or edits a tree
 * around a cursor and saves it on request. Much of the checking concerns what happens to the
 * output value and the cursor when an element or attribute is missing.
 */
#include "objects/XMLDeserializer.h"
#include "objects/XMLSerializer.h"

#include "support/ObjectWorld.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

TEST(XMLSerializer, BoolReadersFollowTheirOwnRules)
{
    TempFolder folder;
    // ReadBool turns "false" and a missing value into true, and "0" into false. ReadBoolAttribute
    // turns "1" into false and "true" into true; for a missing attribute it sets true but returns
    // false.
    const std::string file = folder.Write("b.xml", R"(<r><A bool="false" flag="1"/><B/><C bool="0" flag="true"/></r>)");
    struct Case
    {
        bool readBool;
        bool readBoolAttribute;
        bool attributeExists;
    };
    const Case cases[] = {{true, false, true}, {true, true, false}, {false, true, true}};
    XMLSerializer reader(file);
    for (const Case& c : cases)
    {
        // Starting from the opposite value proves that the reader wrote its result.
        bool value = !c.readBool;
        reader.ReadBool(value);
        EXPECT_EQ(value, c.readBool);
        bool attribute = !c.readBoolAttribute;
        EXPECT_EQ(reader.ReadBoolAttribute("flag", attribute), c.attributeExists);
        EXPECT_EQ(attribute, c.readBoolAttribute);
        reader.Next();
    }
}

TEST(XMLSerializer, MissingValuesGiveTheDefaultsOfTheirType)
{
    TempFolder folder;
    const std::string file = folder.Write("v.xml", R"(<r><V X="1.5" Z="-2"/><N int="x" float="y"/></r>)");
    XMLSerializer reader(file);
    float x = 9, y = 9, z = 9;
    // The missing Y is overwritten with 0 rather than left at 9.
    reader.ReadVec3(x, y, z);
    EXPECT_EQ(x, 1.5f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(z, -2.0f);
    std::string text = "kept";
    // Unlike ReadVec3, ReadString and ReadIntAttribute leave the caller's value alone when the
    // attribute is absent.
    reader.ReadString(text);
    EXPECT_EQ(text, "kept");
    int kept = 4;
    EXPECT_FALSE(reader.ReadIntAttribute("int", kept));
    EXPECT_EQ(kept, 4);
    reader.Next();
    int i = 5;
    float f = 5;
    // Text that is not a number reads as 0 too.
    reader.ReadInt(i);
    reader.ReadFloat(f);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(f, 0.0f);
}

TEST(XMLSerializer, AMissingFileReportsAndGivesAnEmptyReader)
{
    // Must exist before the reader, whose constructor already opens the file and reports the
    // failure.
    RecordedBoxes boxes;
    XMLSerializer reader("/nonexistent/level.xml");
    EXPECT_TRUE(reader.HasError());
    ASSERT_EQ(boxes.captions.size(), 1u);
    EXPECT_EQ(boxes.captions[0], "TinyXML2 ERROR");
    EXPECT_EQ(boxes.texts[0], "TinyXML2 found an error reading the file /nonexistent/level.xml");
    std::string name = "x";
    // The name is cleared, so a caller cannot mistake an old name for a current element.
    reader.GetElementName(name);
    EXPECT_EQ(name, "");
    EXPECT_FALSE(reader.Next());
    EXPECT_FALSE(reader.EnterChildren());
}

TEST(XMLSerializer, ARootWithoutChildrenGivesNoCurrentElementAndNoMessage)
{
    RecordedBoxes boxes;
    TempFolder folder;
    XMLSerializer reader(folder.Write("e.xml", "<dummy/>"));
    EXPECT_FALSE(reader.HasError());
    EXPECT_TRUE(boxes.captions.empty());
    float f = 3;
    reader.ReadFloat(f);
    EXPECT_EQ(f, 0.0f);
    EXPECT_FALSE(reader.Next());
}

TEST(XMLSerializer, EnterChildOfAMissingNameStillPushesALevel)
{
    TempFolder folder;
    XMLSerializer reader(folder.Write("c.xml", R"(<r><Rec><A int="3"/></Rec></r>)"));
    const std::size_t depth = reader.Depth();
    // A level is pushed although nothing was found, so a caller pairs EnterChild with LeaveChild
    // without testing for success. Skipping LeaveChild after a miss would leave the depth one too
    // high.
    reader.EnterChild("Absent");
    int value = 8;
    reader.ReadInt(value);
    EXPECT_EQ(value, 0);
    reader.LeaveChild();
    EXPECT_EQ(reader.Depth(), depth);
    // Finding A shows that LeaveChild put the cursor back on Rec.
    reader.EnterChild("A");
    reader.ReadInt(value);
    EXPECT_EQ(value, 3);
    reader.LeaveChild();
    EXPECT_EQ(reader.Depth(), depth);
}

TEST(XMLDeserializer, ValuesAreWrittenWithSixDecimalsInTheCLocale)
{
    TempFolder folder;
    const std::string file = folder.File("w.xml");
    XMLDeserializer writer(file);
    // In an empty document this makes the root, and BeginElement then nests below it.
    writer.AddSiblingElement("dummy");
    writer.BeginElement("F");
    writer.WriteFloat(1.5f);
    writer.WriteFloatAttribute("neg", -0.0f);
    writer.WriteFloatAttribute("tenth", 0.1f);
    writer.WriteBool(true);
    // Written as the number -3, not as a character.
    writer.WriteChar(static_cast<char>(-3));
    writer.WriteInt(-12);
    writer.WriteString("a<b");
    writer.EndElement();
    ASSERT_TRUE(writer.SaveFile(file));
    const std::string text = ReadText(file);
    EXPECT_NE(text.find(R"(float="1.500000")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(neg="-0.000000")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(bool="1")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(char="-3")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(string="a&lt;b")"), std::string::npos) << text;
    XMLSerializer reader(file);
    float tenth = 0;
    reader.ReadFloatAttribute("tenth", tenth);
    // The file holds "0.100000", whose nearest float is 0.1f, so the comparison can be exact.
    EXPECT_EQ(tenth, 0.1f);
    std::string s;
    reader.ReadString(s);
    EXPECT_EQ(s, "a<b");
}

TEST(XMLDeserializer, BeginElementReversesAndAddSiblingKeepsWritingOrder)
{
    TempFolder folder;
    const std::string file = folder.File("o.xml");
    XMLDeserializer writer(file);
    writer.AddSiblingElement("dummy");
    writer.BeginElement("Reversed");
    // BeginElement inserts as the first child, so writing A, B, C leaves C, B, A in the file.
    for (const char* field : {"A", "B", "C"})
    {
        writer.BeginElement(field);
        writer.EndElement();
    }
    writer.EndElement();
    writer.BeginElement("Kept");
    writer.BeginElement("A");
    writer.AddSiblingElement("B");
    writer.AddSiblingElement("C");
    writer.EndElement();
    // EndElement returns the name of the element it climbs to. At the root it returns "NULL" and
    // the cursor stays there.
    EXPECT_EQ(writer.EndElement(), "dummy");
    EXPECT_EQ(writer.EndElement(), "NULL");
    EXPECT_EQ(writer.GetElementName(), "dummy");
    ASSERT_TRUE(writer.SaveFile(file));

    XMLSerializer reader(file);
    auto childNames = [&reader] {
        std::string names, name;
        // EnterChildren lands on the first child, hence the do-while. Leave then returns to the
        // parent, so that the caller's Next steps over the parent's siblings.
        if (reader.EnterChildren())
        {
            do
            {
                reader.GetElementName(name);
                names += name;
            } while (reader.Next());
            reader.Leave();
        }
        return names;
    };
    std::string first;
    reader.GetElementName(first);
    EXPECT_EQ(first, "Kept");  // written second, inserted first
    EXPECT_EQ(childNames(), "ABC");
    reader.Next();
    EXPECT_EQ(childNames(), "CBA");
}

TEST(XMLDeserializer, CursorFindsElementsByNameAttribute)
{
    TempFolder folder;
    const std::string file = folder.Write("n.xml", R"(<dummy><GameObject name="A"/><GameObject name="B"><X name="in"/></GameObject></dummy>)");
    // An existing file is loaded by the constructor, with the cursor on the root.
    XMLDeserializer writer(file);
    EXPECT_EQ(writer.GetElementName(), "dummy");
    EXPECT_TRUE(writer.FindChildByName("B"));
    EXPECT_EQ(writer.GetNameAttribute(), "B");
    EXPECT_TRUE(writer.AtEnd());
    // The search also reaches backwards, as A stands before B.
    EXPECT_TRUE(writer.FindSiblingByName("A"));
    EXPECT_FALSE(writer.AtEnd());
    // A failed search leaves the cursor on A.
    EXPECT_FALSE(writer.FindSiblingByName("missing"));
    EXPECT_EQ(writer.GetNameAttribute(), "A");
    EXPECT_EQ(writer.Next(), "GameObject");
    EXPECT_TRUE(writer.EnterChild("X"));
    EXPECT_FALSE(writer.EnterChild("Y"));
    EXPECT_EQ(writer.EnterChildren(), "NULL");
}

TEST(XMLDeserializer, SavingToAnUnwritablePathFails)
{
    XMLDeserializer writer("/nonexistent/folder/out.xml");
    writer.AddSiblingElement("dummy");
    EXPECT_FALSE(writer.SaveFile("/nonexistent/folder/out.xml"));
}
