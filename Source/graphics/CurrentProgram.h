#pragma once

/// The one GL program id every draw path makes current through, so glUseProgram runs only on a change.
/// Main thread only.
namespace CurrentProgram
{
/// Makes the program current when it is not already.
void Use(unsigned program);
/// The program last made current, 0 for none.
unsigned Get();
/// Makes no program current and records it (a program is being destroyed).
void Reset();
}
