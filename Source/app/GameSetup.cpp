/*
 * Gives the engine its answers about this game by filling the GameHooks singleton with functions
 * and object names. Answers that depend on the level look their object up at each call, so no
 * pointer is kept across a level change.
 */
#include "app/GameSetup.h"

#include "app/BehaviorRegistry.h"
#include "app/EditorBehaviorLink.h"
#include "core/GameHooks.h"
#include "editor/FileDialog.h"
#include "flow/DieFade.h"
#include "flow/LoadingBehavior.h"
#include "flow/PauseMenuBehavior.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "puzzles/ColumnBehavior.h"
#include "puzzles/PuzzleBehaviors.h"

namespace
{
/// The component of class T on the object of that name in the current level, or null; main thread.
template <class T>
T* Named(const char* objectName)
{
    Factory* factory = Factory::Get();
    GameObject* object = factory ? factory->FindGameObjectByName(objectName) : nullptr;
    return object ? object->Get<T>() : nullptr;
}
}

void InstallGame()
{
    GameHooks& hooks = GameHooks::Get();
    hooks.registerBehaviors = RegisterBehaviorCreators;
    hooks.behaviorNames = RegisteredBehaviorNames();
    // Each call makes a new link, which the caller owns.
    hooks.makeEditorLink = [] { return std::make_unique<EditorBehaviorLink>(); };
    hooks.loadingScreenFlag = [] {
        const LoadingBehavior* screen = Named<LoadingBehavior>("Loading_Blue");
        // A level without that object, or an object without the component, answers -1 in place of
        // a flag.
        return screen ? screen->GetLoadingFlag() : -1;
    };
    hooks.loadingScreenObject = LoadingBehavior::IsScreenObject;
    hooks.deathFadeUnderWay = [] {
        const DieFade* fade = Named<DieFade>("DieFade");
        // A missing fade counts as not under way, so a level without one does not report a death
        // fade.
        return fade && !fade->IsReady();
    };
    hooks.restartLocked = [] {
        const PauseMenuBehavior* menu = PauseMenuBehavior::Find();
        return menu && menu->IsRestartLocked();
    };
    hooks.columnPlacement = ColumnPlacementOf;
    hooks.columnMeshPosition = [](GameObject& object) -> float* {
        ColumnBehavior* column = object.Get<ColumnBehavior>();
        // The address leads into the component itself: it is valid only while the column lives,
        // and a write through it changes the column's own position.
        return column ? &column->meshPosition.x : nullptr;
    };
    hooks.cursorObject = "Cursor";
    hooks.unpickableObject = "Skybox";
    hooks.levelWithoutSpaces = "lvl_MainMenu";
    hooks.chooseSavePath = [] { return FileDialog::Show(); };
}
