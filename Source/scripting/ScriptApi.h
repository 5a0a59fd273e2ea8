#pragma once

class Script;

/// Registers the engine interface in the script's state, in this order: "ISystem"; "Input" with its constants and
/// the global INPUT; "Gameobject" and the global GameObject; "Sound"; "AudioCmp"; "Tween"; "Factory" and the
/// global FACTORY; "Engine" and the global ENGINE. A system that does not exist leaves its global nil.
void BindScriptApi(Script& script);
