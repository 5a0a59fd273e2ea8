#pragma once

/// Fills the engine's game hooks with this game's answers: its behaviours, its editor link, its loading
/// screen, death fade, columns and save dialog. Called once by the entry point (and the tests) before
/// any Engine is made.
void InstallGame();
