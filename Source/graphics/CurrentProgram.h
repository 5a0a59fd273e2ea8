#pragma once

/// The one GL program id every draw path makes current through, so glUseProgram runs only on a change.
/// Main thread only.

/// Makes the program current unless it already is.
void UseProgram(unsigned int programId);
/// The program id last made current (0 at start and after a program was destroyed).
unsigned int CurrentProgramId();
/// Forgets the current program (a program was destroyed) and unbinds it.
void ResetCurrentProgram();
