/*
 * Puts the components in the shipped level and archetype files through a read and a write, and
 * fails where a value from the file is lost or changed. The test sets up the engine and the game's
 * behaviors, then walks each file's object tree. Each component found goes through a scratch file
 * twice: the first result is compared with the shipped element by value, the second with the first
 * as exact text. Tallies kept along the way show at the end that the walk met real content.
 */
#include "core/Engine.h"
#include "core/EngineGameFolder.h"
#include "core/GameHooks.h"
#include "objects/Component.h"
#include "objects/Factory.h"
#include "objects/XMLDeserializer.h"
#include "objects/XMLSerializer.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string Print(const tinyxml2::XMLElement& element)
{
    tinyxml2::XMLPrinter printer;
    element.Accept(&printer);
    return printer.CStr();
}

/// Reads one component from its element's text through the real reader, and returns the text the
/// component writes back (the element alone); empty when the class has no creator or the component
/// writes itself only once initialised in its object (a particle renderable with its system, say).
class ComponentRoundTrip
{
public:
    explicit ComponentRoundTrip(const std::filesystem::path& folder) : folder(folder) {}

    // XMLSerializer is the reading side here and XMLDeserializer the writing side. Both work on
    // files, so the element's text goes out to the scratch folder and the result is loaded from
    // there again.
    std::string ReadAndWrite(const std::string& className, const std::string& elementText)
    {
        Component* component = Factory::Get()->CreateComponent(className);
        if (!component)
            return "";
        const std::string input = (folder / "component.xml").string();
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before the reader opens it.
        std::ofstream(input) << elementText;
        {
            XMLSerializer reader(input, XMLSerializer::Start::TopLevel);
            component->Deserialize(reader);
        }
        const std::string output = (folder / "written.xml").string();
        // The same file name serves each component. With the old file gone, a save that writes
        // nothing ends in an empty result rather than in the previous component's text.
        std::filesystem::remove(output);
        {
            XMLDeserializer writer(output);
            // Gives the component a parent element to write under; the result is then taken as
            // that element's first child.
            writer.AddSiblingElement("GameObject");
            component->Serialize(writer);
            writer.SaveFile(output);
        }
        component->Destroy();
        tinyxml2::XMLDocument written;
        written.LoadFile(output.c_str());
        const tinyxml2::XMLElement* object = written.FirstChildElement("GameObject");
        const tinyxml2::XMLElement* element = object ? object->FirstChildElement() : nullptr;
        return element ? Print(*element) : "";
    }

private:
    std::filesystem::path folder;
};

/// True when the attribute texts give the same value: equal numbers, or equal texts.
bool SameValue(const char* a, const char* b)
{
    char* endA = nullptr;
    char* endB = nullptr;
    const double x = std::strtod(a, &endA);
    const double y = std::strtod(b, &endB);
    // Both texts must be numbers from start to end; something like "1, 2" stops at the comma and
    // is compared as text. The tolerance is 0.0001 up to a size of 1 and grows with the number
    // beyond that: 1000 and 1000.05 are equal (limit 0.1), 0.5 and 0.5002 are not.
    if (endA != a && *endA == '\0' && endB != b && *endB == '\0')
        return std::abs(x - y) <= 1e-4 * std::max(1.0, std::abs(x));
    return std::string(a) == b;
}

/// Every field the file gives the component is written back with the same value.
void ExpectFieldsKept(const tinyxml2::XMLElement& original, const std::string& written)
{
    tinyxml2::XMLDocument parsed;
    ASSERT_EQ(parsed.Parse(written.c_str()), tinyxml2::XML_SUCCESS) << written;
    const tinyxml2::XMLElement* out = parsed.FirstChildElement();
    EXPECT_EQ(std::string(out->Name()), original.Name()) << "written under its own name";
    // Read forms that are written in another: a Transform's "Euler" degrees become its "Rot".
    const std::set<std::pair<std::string, std::string>> readOnly = {{"Transform", "Euler"}};
    // Looks from the file towards the output only, so fields and attributes that the component
    // writes in addition do not fail.
    for (const tinyxml2::XMLElement* field = original.FirstChildElement(); field; field = field->NextSiblingElement())
    {
        if (readOnly.count({original.Name(), field->Name()}))
            continue;
        const tinyxml2::XMLElement* kept = out->FirstChildElement(field->Name());
        if (!kept)
        {
            ADD_FAILURE() << "field " << field->Name() << " is lost: " << written;
            continue;
        }
        for (const tinyxml2::XMLAttribute* a = field->FirstAttribute(); a; a = a->Next())
        {
            const char* value = kept->Attribute(a->Name());
            EXPECT_TRUE(value && SameValue(a->Value(), value))
                << field->Name() << " " << a->Name() << "=" << a->Value() << " written as " << (value ? value : "nothing");
        }
    }
}

// Totals over all the files. Components and classes count only what came back with text from a
// round trip, not elements that were skipped.
struct Counts
{
    int objects = 0;
    int components = 0;
    std::set<std::string> classes;
};

// Calls itself for nested objects, adding each name to the path, so a failure can be placed as in
// "file.xml/Room/Lamp".
void CheckObject(const tinyxml2::XMLElement& object, ComponentRoundTrip& trip, const std::string& where, Counts& counts)
{
    ++counts.objects;
    const char* name = object.Attribute("name");
    const std::string here = where + "/" + (name ? name : "(unnamed)");
    for (const tinyxml2::XMLElement* child = object.FirstChildElement(); child; child = child->NextSiblingElement())
    {
        const std::string element = child->Name();
        if (element == "GameObject")
        {
            CheckObject(*child, trip, here, counts);
            continue;
        }
        if (element == "NeedSpace")
            continue;
        const std::string first = trip.ReadAndWrite(element, Print(*child));
        if (first.empty())
            continue;  // no creator (the game skips the element as well), or written only in context
        ++counts.components;
        counts.classes.insert(element);
        SCOPED_TRACE(here + " " + element);
        // Feeds the written text back in. Both texts come from the same writer, so they can be
        // compared exactly, whereas the shipped file may spell a number differently and is
        // compared by value.
        const std::string second = trip.ReadAndWrite(element, first);
        EXPECT_EQ(first, second) << "written, read and written again, the component changed";
        ExpectFieldsKept(*child, first);
    }
}

std::vector<std::filesystem::path> ObjectFiles()
{
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"Assets/Levels", "Assets/Archetypes"})
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(OSTREL_GAME_DIR) / folder))
            if (entry.path().extension() == ".xml")
                files.push_back(entry.path());
    // A directory is listed in no fixed order; sorting makes failures appear in the same order on
    // each run.
    std::sort(files.begin(), files.end());
    return files;
}

/// The objects of a file: its top-level "GameObject" elements, or those of its root element.
std::vector<const tinyxml2::XMLElement*> TopObjects(const tinyxml2::XMLDocument& document)
{
    // The pointers belong to the document, which must outlive this list. A root of another name is
    // searched one level deep; deeper objects are reached by CheckObject.
    std::vector<const tinyxml2::XMLElement*> objects;
    for (const tinyxml2::XMLElement* e = document.FirstChildElement(); e; e = e->NextSiblingElement())
    {
        if (std::string(e->Name()) == "GameObject")
            objects.push_back(e);
        else
            for (const tinyxml2::XMLElement* c = e->FirstChildElement("GameObject"); c; c = c->NextSiblingElement("GameObject"))
                objects.push_back(c);
    }
    return objects;
}
}

TEST(ShippedObjects, EveryComponentOfEveryLevelAndArchetypeReadsBackAsItWasWritten)
{
    // Declared before the engine, so it is destroyed after it.
    EngineGameFolder gameFolder;
    Engine engine(nullptr, 0, false);
    if (const auto& registerBehaviors = GameHooks::Get().registerBehaviors)
        registerBehaviors();
    // The process id keeps test processes that run at the same time out of each other's scratch
    // files.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() /
                                          ("ostrel_roundtrip_" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    ComponentRoundTrip trip(scratch);
    Counts counts;
    for (const std::filesystem::path& file : ObjectFiles())
    {
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.LoadFile(file.c_str()), tinyxml2::XML_SUCCESS) << file;
        for (const tinyxml2::XMLElement* object : TopObjects(document))
            CheckObject(*object, trip, file.filename().string(), counts);
    }
    std::filesystem::remove_all(scratch);
    // Without these checks the test would also pass if the walk had found nothing to compare.
    EXPECT_GT(counts.objects, 50);
    for (const char* kind : {"Transform", "Light", "Renderable", "LoadingBehavior"})
        EXPECT_EQ(counts.classes.count(kind), 1u) << kind << " is among the shipped components";
}
