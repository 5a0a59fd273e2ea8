#pragma once

#include "objects/FieldTable.h"
#include "objects/PooledComponent.h"

#include <string>

struct lua_State;

/// Runs one Lua file in a Lua state of its own: the engine calls the script's global "Update" every frame and
/// "OnExit" when the component ends, each with the object as argument.
class Script : public PooledComponent<Script>
{
public:
    static constexpr const char* TypeName = "Script";
    /// The file form: "Script" holding "FileName"; the editor texts keep their defaults.
    static void DeclareFields(FieldTable& fields);

    /// Leaves the LuaManager's list and closes a state Terminate did not close.
    ~Script() override;

    /// Joins the LuaManager's list, then loads the script file from the script folder.
    void Init() override;
    /// Calls "OnExit" with the object, then closes the state.
    void Terminate() override;
    /// Calls "Update" with the object; the frame time is not passed on.
    void Update(float dt) override;

    /// Builds a new state with the engine interface and runs the file at the path; a failure is shown once.
    void LoadScript(const std::string& path);
    /// The folder script files are read from: Game/Assets/Lua seen from the game's or (in the LuaManager's
    /// editor mode) the editor's folder.
    static std::string Folder();

    /// The script's state, null before Init and after Terminate.
    lua_State* State() const { return state; }
    /// True once an error was reported: the object then goes on without its script.
    bool HasFailed() const { return failed; }

    std::string FileName;

private:
    void CloseState();
    void CallScriptFunction(const char* name);
    void ReportLoadError(const std::string& message);
    void KeepObjectReference();

    lua_State* state = nullptr;
    std::string path;
    bool failed = false;
    int objectReference = 0;
};
