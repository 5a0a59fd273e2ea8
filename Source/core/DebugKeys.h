#pragma once

#include "core/KeyCodes.h"

/// The engine's development keys, in one table: which key does what, and where it is handled.
namespace DebugKeys
{
// The main loop (Engine::MainLoopKeys), in play.
constexpr int Restart = DIK_R;            // the player dies and starts again, unless a death fade is under way or the restart is locked
constexpr int RestartLevel = DIK_F5;      // the level starts again from its beginning
constexpr int NextLevel = DIK_N;
// The main loop, in editor mode.
constexpr int SaveLevelAs = DIK_F1;
// Both frame loops: each writes its profiler's log.
constexpr int WriteProfilerLogs = DIK_F11;
// The update thread's target frame rate.
constexpr int LowerTargetRate = DIK_F7;
constexpr int RaiseTargetRate = DIK_F8;
// Input: while held, semaphore waits are traced.
constexpr int SemaphoreTrace = DIK_F6;
// Resources: every asset is read again.
constexpr int ReloadAssets = DIK_F9;
// Graphics.
constexpr int DebugLines = DIK_F2;
constexpr int FrameRate = DIK_F3;
constexpr int PrintCameraPosition = DIK_F10;  // while held
constexpr int FullScreen = DIK_F12;
constexpr int Screenshot = DIK_SYSRQ;
constexpr int SmallerFont = DIK_SUBTRACT;      // while held
constexpr int LargerFont = DIK_ADD;            // while held
// The game (FlashWallsBehavior::Update), in play.
constexpr int FlashWalls = DIK_L;               // every unrotated flashing wall flashes once
}
