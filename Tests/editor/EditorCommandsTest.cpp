// The editor's commands over a real link, run on a whole engine in editor mode.
#include "EditorFixture.h"

#include "core/Conversions.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "tweens/Tween.h"
#include "tweens/TweenCmp.h"

#include <algorithm>

namespace
{
// compare() clamps the length to the text, so a text shorter than the prefix gives false and does
// not throw.
bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

int CountStarting(const std::vector<std::string>& messages, const std::string& prefix)
{
    return static_cast<int>(
        std::count_if(messages.begin(), messages.end(), [&](const std::string& m) { return StartsWith(m, prefix); }));
}
}

// The order of the load messages is part of the contract: the object list, then the selection,
// then one text for each component.
TEST_F(EditorFixture, LoadingSendsTheObjectListThenSelectsTheFirstObjectAndSendsItsComponents)
{
    ASSERT_GE(loadMessages.size(), 3u);
    // One message holds an id and a name for each object and ends with "$". The ids are looked up
    // because they are given out at run time.
    const std::string list = "OL#" + std::to_string(IdOf("Crate")) + "#Crate#" + std::to_string(IdOf("Lamp")) +
                             "#Lamp#" + std::to_string(IdOf("Mover")) + "#Mover#$";
    EXPECT_EQ(loadMessages[0], list);
    EXPECT_EQ(loadMessages[1], "SELECTED#" + std::to_string(IdOf("Crate")) + "#$");
    // What follows the first two messages is compared with the component count, so a missing or
    // doubled component text fails.
    const std::vector<std::string> components(loadMessages.begin() + 2, loadMessages.end());
    EXPECT_EQ(CountStarting(components, "COMP#"), static_cast<int>(Object("Crate")->Components.size()));
    EXPECT_EQ(CountStarting(components, "COMP#TransformCmp#pos#1#2#3#"), 1);
}

TEST_F(EditorFixture, SelectedFromTheEditorSendsTheComponentsWithoutAnEcho)
{
    // The editor already knows what it selected, so a "SELECTED#" reply would be an echo of its
    // own command.
    const auto replies = Run("SELECTED#" + std::to_string(IdOf("Mover")) + "#$");
    EXPECT_EQ(CountStarting(replies, "SELECTED#"), 0);
    EXPECT_EQ(CountStarting(replies, "COMP#"), static_cast<int>(Object("Mover")->Components.size()));
    EXPECT_EQ(CountStarting(replies, "COMP#Tween#"), 1) << "the TweenCmp's own text";
    EXPECT_EQ(editor->Selected, Object("Mover"));
    // The flag must be down again once the command has run, so that it does not mark a later
    // selection.
    EXPECT_FALSE(editor->SelectionFromEditor);

    EXPECT_TRUE(Run("SELECTED#0#$").empty()) << "clearing the selection says nothing";
    EXPECT_EQ(editor->Selected, nullptr);
    EXPECT_EQ(editor->SelectedId, 0u);
    // Selecting an unknown id ends like selecting 0: no reply and nothing selected.
    EXPECT_TRUE(Run("SELECTED#4711#$").empty());
    EXPECT_EQ(editor->SelectedId, 0u) << "an id of no live object selects nothing";
}

TEST_F(EditorFixture, SettingCommandsAreExactAndCaseSensitive)
{
    struct Case
    {
        std::string message;
        // A pointer to member lets one table check several int fields of the editor.
        int EditorBehavior::*field;
        int expected;
    };
    // The rows run in order on one editor, so a message that must be ignored expects the value
    // left by the row before. "GRID#7#$" sets 7, then the lower-case "grid#9#$" and the non-number
    // "GRID#x#$" both leave 7, while "GRID#0#$" is a valid 0. "TRANSLATE" without its "#" must
    // leave mode 0 and not set 3. Moving a row changes what its neighbours prove.
    const Case cases[] = {
        {"GRID#7#$", &EditorBehavior::GridStep, 7},
        {"grid#9#$", &EditorBehavior::GridStep, 7},
        {"GRID#x#$", &EditorBehavior::GridStep, 7},
        {"GRID#0#$", &EditorBehavior::GridStep, 0},
        {"ROT_Y#$", &EditorBehavior::GizmoMode, 1},
        {"ROT_Z#$", &EditorBehavior::GizmoMode, 2},
        {"TRANSLATE#$", &EditorBehavior::GizmoMode, 3},
        {"ROT_X#$", &EditorBehavior::GizmoMode, 0},
        {"ROT_X", &EditorBehavior::GizmoMode, 0},
        {"TRANSLATE", &EditorBehavior::GizmoMode, 0},
        {"GRID_R#$", &EditorBehavior::GridColor, 1},
        {"GRID_B#$", &EditorBehavior::GridColor, 3},
        {"GRID_W#$", &EditorBehavior::GridColor, 0},
        {"GRID_G#$", &EditorBehavior::GridColor, 2},
        {"SNAP_5#$", &EditorBehavior::RotationSnap, 5},
        {"SNAP_90#$", &EditorBehavior::RotationSnap, 90},
        {"SNAP_45#$", &EditorBehavior::RotationSnap, 45},
        {"COPY#$", &EditorBehavior::RotationSnap, 45},
        {"PASTE#$", &EditorBehavior::RotationSnap, 45},
    };
    for (const Case& c : cases)
    {
        // None of these messages may be answered, whether it is accepted or ignored.
        EXPECT_TRUE(Run(c.message).empty()) << c.message;
        EXPECT_EQ(editor->*c.field, c.expected) << c.message;
    }
    // ACTIVATE and ROTATEGRID take 0 or 1 and are tried both ways, so a command that ignored its
    // field would fail.
    Run("ACTIVATE#0#$");
    EXPECT_EQ(editor->EditingEnabled, 0u);
    Run("ACTIVATE#1#$");
    EXPECT_EQ(editor->EditingEnabled, 1u);
    Run("ROTATEGRID#1#$");
    EXPECT_TRUE(editor->RotatedGrid);
    Run("ROTATEGRID#0#$");
    EXPECT_FALSE(editor->RotatedGrid);
    Run("ShowTweenNodes#$");
    EXPECT_TRUE(editor->ShowPathNodes);
}

TEST_F(EditorFixture, MessagesQueuedBeforeABatchRunInArrivalOrder)
{
    // The three messages are handed over together. The last GRID must win, giving 4; a reversed
    // order would give 3.
    Run({"GRID#3#$", "GRID#4#$", "SNAP_5#$"});
    EXPECT_EQ(editor->GridStep, 4);
    EXPECT_EQ(editor->RotationSnap, 5);
}

TEST_F(EditorFixture, ChangeNameRenamesTheSelectionAndAnEmptyFieldClearsIt)
{
    Select("Lamp");
    // The pointer is fetched before the rename, because Object() looks up by name and "Lamp" will
    // no longer be found.
    GameObject* lamp = Object("Lamp");
    Run("ChangeName#Desk Lamp#$");
    EXPECT_EQ(lamp->Name, "Desk Lamp");
    Run("ChangeName#$");
    EXPECT_EQ(lamp->Name, "");
    Run("SELECTED#0#$");
    Run("ChangeName#Nobody#$");
    EXPECT_EQ(Object("Nobody"), nullptr) << "without a selection nothing is renamed";
}

TEST_F(EditorFixture, ComponentTextsApplyCreateMissingComponentsAndWriteABackup)
{
    Select("Lamp");
    // The text is a kind followed by keys with their values, split by "#": "pos#4#5#6" becomes the
    // position (4, 5, 6).
    Run("COMP#TransformCmp#pos#4#5#6#sca#1#1#1#rot#0#0#0#1#$");
    EXPECT_EQ(TransformOf("Lamp")->position, glm::vec3(4, 5, 6));
    EXPECT_EQ(Backups().size(), 1u);

    // The component must be absent beforehand, or the check after the command would not prove that
    // it was created.
    ASSERT_EQ(Object("Lamp")->has("Light"), nullptr);
    Run("COMP#LightCmp#$");
    EXPECT_NE(Object("Lamp")->has("Light"), nullptr) << "a Light is made for a LightCmp text";
    EXPECT_EQ(Backups().size(), 2u);

    // The count is taken after the Light was added, so it covers the two texts below and nothing
    // else.
    const std::size_t components = Object("Lamp")->Components.size();
    Run("COMP#CollisionCmp#whatever#$");
    Run("COMP#NoSuchKind#x#$");
    EXPECT_EQ(Object("Lamp")->Components.size(), components) << "these kinds change nothing";
    EXPECT_EQ(Backups().size(), 4u) << "but each writes a backup";
}

TEST_F(EditorFixture, AnAudioTextSetsTheComponentsVolume)
{
    Select("Lamp");
    Run("COMP#AudioCmp#audioVolume#0.25#$");
    auto* audio = Object("Lamp")->has("AudioCmp");
    ASSERT_NE(audio, nullptr);
    // rfind() from position 0 can match only at the very start, so a result of 0 means "begins
    // with". The component's own text starts with "Audio", while the command names "AudioCmp".
    EXPECT_EQ(audio->GetEditorText().rfind("Audio#audioVolume#0.25#", 0), 0u) << audio->GetEditorText();
}

TEST_F(EditorFixture, PhysicsTextIsSentBackWithoutPrefix)
{
    Select("Crate");
    // One reply is expected: the physics text as it stands after the change, for the editor to
    // show.
    const auto replies = Run("COMP#PhysicsCmp#mass#2#$");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_FALSE(StartsWith(replies[0], "COMP#")) << replies[0];
    EXPECT_NE(replies[0].find("mass#2"), std::string::npos) << replies[0];
}

TEST_F(EditorFixture, CreateMakesTheArchetypeInFrontOfTheCameraAfterTheBackup)
{
    const Camera& camera = engine->graphicsManager->GetCurrentCamera();
    // The new object belongs 50 units along the view and 1 unit up from the eye. The spot is
    // worked out before the command, from the camera as the command will find it.
    const glm::vec3 expected = camera.eye + 50.0f * camera.direction + glm::vec3(0, 1, 0);
    const auto replies = Run("CREATE#Lamp.xml#$");
    ASSERT_NE(Object("NewLamp"), nullptr);
    const glm::vec3 at = TransformOf("NewLamp")->position;
    EXPECT_NEAR(glm::distance(at, expected), 0.0f, 0.001f);
    EXPECT_EQ(CountStarting(replies, "OL#" + std::to_string(IdOf("NewLamp")) + "#NewLamp#$"), 1)
        << "the archetype's own list";
    EXPECT_EQ(Backups().size(), 1u);
    // The path climbs out of the archetype folder towards a level. Had it been loaded, there would
    // be more than the level's three objects plus NewLamp.
    Run("CREATE#../Levels/lvl_Start.xml#$");
    EXPECT_EQ(Object("Crate") == nullptr, false);
    EXPECT_EQ(engine->factory->LiveObjectsInIdOrder().size(), 4u) << "a name out of the archetype folder is refused";
}

TEST_F(EditorFixture, AddChildParentsTheNextSelectionWithoutDividingByAZeroScale)
{
    // AddChild acts in two steps: it arms the editor with the present selection as parent, and the
    // next selection becomes the child. Here Crate is the parent and Lamp the child, and the
    // second step disarms it again.
    Select("Crate");
    Run("AddChild#$");
    EXPECT_TRUE(editor->AddChildArmed);
    Select("Lamp");
    EXPECT_FALSE(editor->AddChildArmed);
    GameObject* crate = Object("Crate");
    GameObject* lamp = Object("Lamp");
    ASSERT_EQ(lamp->Parent, crate);
    EXPECT_EQ(std::count(crate->Children.begin(), crate->Children.end(), lamp), 1);
    // A child's scale is divided by its parent's, axis by axis, so that it keeps its size in the
    // world: a scale of 1 under parent scales of 2 and 4 gives 0.5 and 0.25.
    const glm::vec3 scale = TransformOf("Lamp")->scale;
    EXPECT_FLOAT_EQ(scale.x, 0.5f);
    EXPECT_FLOAT_EQ(scale.y, 1.0f) << "the parent's zero y scale is not divided by";
    EXPECT_FLOAT_EQ(scale.z, 0.25f);
    // The position becomes relative to the parent: Lamp at (10, 0, 0) minus Crate at (1, 2, 3) is
    // (9, -2, -3).
    EXPECT_EQ(TransformOf("Lamp")->position, glm::vec3(9, -2, -3));

    // Lamp is now the armed parent and Crate is picked as the child. As Lamp already hangs under
    // Crate, accepting this would close a loop in the tree.
    Run("AddChild#$");
    Select("Crate");
    EXPECT_EQ(crate->Parent, nullptr) << "an object never becomes its own child's child";

    Select("Lamp");
    Run("RemoveParent#$");
    EXPECT_EQ(lamp->Parent, nullptr);
    EXPECT_TRUE(crate->Children.empty());
    Run("RemoveParent#$");  // no parent: nothing happens

    // This round unlinks from the parent's side, and both ends have to be cleared: the parent's
    // child list and the child's Parent pointer.
    Select("Crate");
    Run("AddChild#$");
    Select("Mover");
    Select("Crate");
    Run("RemoveAllChildren#$");
    EXPECT_TRUE(crate->Children.empty());
    EXPECT_EQ(Object("Mover")->Parent, nullptr);
}

TEST_F(EditorFixture, DeleteDestroysTheSelectionAndSaysNothing)
{
    Select("Lamp");
    EXPECT_TRUE(Run("DELETE#$").empty());
    EXPECT_EQ(Object("Lamp"), nullptr);
    // The pointer and the id go together; a Selected that was kept would point at a destroyed
    // object.
    EXPECT_EQ(editor->Selected, nullptr);
    EXPECT_EQ(editor->SelectedId, 0u);
    EXPECT_TRUE(Backups().empty()) << "deleting writes no backup";
}

TEST_F(EditorFixture, UndoAndRedoWalkTheBackupsAndAChangeAfterUndoDropsTheRedoFiles)
{
    Select("Lamp");
    // A backup holds the state after a change, so this first one stores x = 20. With no earlier
    // backup, UNDO has nothing older to load and x stays 20.
    Run("COMP#TransformCmp#pos#20#0#0#$");
    Run("UNDO#$");
    EXPECT_FLOAT_EQ(TransformOf("Lamp")->position.x, 20.0f) << "the state before the first backup is not kept";

    Run("COMP#TransformCmp#pos#30#0#0#$");
    Select("Lamp");
    Run("COMP#TransformCmp#pos#40#0#0#$");
    // The backups now hold x = 20, 30 and 40. Two undos step to 30 and then 20, and one redo
    // returns to 30, which leaves the 40 state as the single redo file.
    ASSERT_EQ(Backups().size(), 3u);
    Run("UNDO#$");
    ASSERT_NE(TransformOf("Lamp"), nullptr);
    EXPECT_FLOAT_EQ(TransformOf("Lamp")->position.x, 30.0f);
    Run("UNDO#$");
    EXPECT_FLOAT_EQ(TransformOf("Lamp")->position.x, 20.0f);
    Run("REDO#$");
    EXPECT_FLOAT_EQ(TransformOf("Lamp")->position.x, 30.0f);
    EXPECT_EQ(engine->factory->RedoFiles.size(), 1u);
    // The path is copied out because the list is emptied by the next change, and the file itself
    // is checked after that.
    const std::string redoFile = engine->factory->RedoFiles.back();

    Select("Lamp");
    // A new change after an undo starts another branch: the 40 state is dropped, and the undo
    // below steps from 50 back to 30.
    Run("COMP#TransformCmp#pos#50#0#0#$");
    EXPECT_TRUE(engine->factory->RedoFiles.empty());
    EXPECT_FALSE(std::filesystem::exists(redoFile)) << "the redo file is deleted from the disk";
    Run("UNDO#$");
    EXPECT_FLOAT_EQ(TransformOf("Lamp")->position.x, 30.0f);
    // The first of these steps back to 20 and the second finds nothing older, which must not leave
    // an empty level behind.
    Run("UNDO#$");
    Run("UNDO#$");
    EXPECT_EQ(engine->factory->LiveObjectsInIdOrder().size(), 3u) << "every undo step left a whole level";
    EXPECT_EQ(Run("UNDO").size(), 0u) << "without '#' nothing is run";
    EXPECT_EQ(Run("undo#$").size(), 0u);
}

TEST_F(EditorFixture, OpenClearsTheSelectionAndKeepsToTheLevelsFolder)
{
    Select("Lamp");
    // The child link is armed first, so that the accepted OPEN further down can be seen to disarm
    // it.
    Run("AddChild#$");
    Run("OPEN#../../outside.xml#$");
    EXPECT_EQ(engine->levelManager->GetNextLevel(), engine->levelManager->GetCurrentLevel()) << "refused";
    EXPECT_NE(editor->Selected, nullptr);
    Run("OPEN#lvl_Zwei.xml#$");
    ASSERT_NE(engine->levelManager->GetNextLevel(), nullptr);
    EXPECT_EQ(engine->levelManager->GetNextLevel()->file, "lvl_Zwei.xml");
    EXPECT_EQ(engine->levelManager->GetNextLevel()->type, 2);
    // The next level must be the very entry that GetLevel() finds by file name, not a separate
    // copy.
    EXPECT_EQ(engine->levelManager->GetLevel("lvl_Zwei.xml"), engine->levelManager->GetNextLevel());
    EXPECT_EQ(editor->Selected, nullptr);
    EXPECT_EQ(editor->SelectedId, 0u);
    EXPECT_FALSE(editor->AddChildArmed);
}

TEST_F(EditorFixture, TweenCommandsAddAndRemoveNodesAndControlThePlayback)
{
    Select("Mover");
    // has() finds the component by name, and that name is what makes the downcast valid.
    auto* tweens = static_cast<TweenCmp*>(Object("Mover")->has("TweenCmp"));
    ASSERT_NE(tweens, nullptr);
    // This pointer is kept through the commands below, which change the tween's nodes and its
    // pause flag in place.
    Tween* path = tweens->FindTween("Path");
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->Nodes.size(), 2u);
    // The nodes go from 2 to 3 and back to 2, and each successful edit is answered with one fresh
    // tween text.
    auto replies = Run("NewNode#Path#$");
    EXPECT_EQ(path->Nodes.size(), 3u);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(StartsWith(replies[0], "COMP#Tween#")) << replies[0];
    replies = Run("RemoveNode#Path#0#$");
    EXPECT_EQ(path->Nodes.size(), 2u);
    EXPECT_EQ(replies.size(), 1u);
    // "x" must not be read as index 0, which would remove the first node.
    EXPECT_TRUE(Run("RemoveNode#Path#x#$").empty());
    EXPECT_EQ(path->Nodes.size(), 2u) << "an index that is no number removes nothing";
    EXPECT_TRUE(Run("NewNode#NoSuchTween#$").empty());
    Run("PauseTween#Path#$");
    EXPECT_TRUE(path->Paused);
    Run("PlayTween#Path#$");
    EXPECT_FALSE(path->Paused);
    // The tween was playing just before, so the pause seen here comes from the stop.
    Run("StopTween#Path#$");
    EXPECT_TRUE(path->Paused) << "a reset tween waits, paused, at its start";
    Select("Lamp");
    EXPECT_TRUE(Run("NewNode#Path#$").empty()) << "the selection has no TweenCmp";
}

TEST_F(EditorFixture, SaveAsWritesTheLevelUnderASafeNameAndItReadsBackEqual)
{
    Select("Lamp");
    // The move makes the saved level differ from the one that was loaded, so reading back (7, 8,
    // 9) proves that the edit reached the file.
    Run("COMP#TransformCmp#pos#7#8#9#$");
    Run("SAVEAS#lvl_Saved.xml#$");
    const std::string saved = "../Assets/Levels/lvl_Saved.xml";
    ASSERT_TRUE(std::filesystem::exists(saved));
    // The name climbs out of the levels folder, so no file may appear one level up.
    Run("SAVEAS#../escaped.xml#$");
    EXPECT_FALSE(std::filesystem::exists("../Assets/escaped.xml"));

    // The live objects are destroyed, and that is allowed to settle, before loading. Whatever is
    // found afterwards must then come from the saved file.
    engine->factory->DestroyAllGameObjects();
    Settle();
    LevelInfo level("lvl_Saved", "lvl_Saved.xml", 2, 0, false);
    engine->levelManager->LoadLevelFile(&level, false);
    Settle();
    ASSERT_NE(TransformOf("Lamp"), nullptr);
    EXPECT_EQ(TransformOf("Lamp")->position, glm::vec3(7, 8, 9));
    EXPECT_EQ(TransformOf("Crate")->position, glm::vec3(1, 2, 3));
    ASSERT_NE(Object("Mover"), nullptr);
    auto* tweens = static_cast<TweenCmp*>(Object("Mover")->has("TweenCmp"));
    ASSERT_NE(tweens, nullptr);
    EXPECT_EQ(tweens->FindTween("Path")->Nodes.size(), 2u);
}
