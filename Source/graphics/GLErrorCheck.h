#pragma once

/// Checks the GL calls of one scope for errors: errors left by earlier calls are dropped at construction, so
/// the check blames only the calls made after it. Main thread, with a current context.
class GLErrorCheck
{
public:
    GLErrorCheck();
    /// True when no GL error was raised since construction (or the last Passed); drops what it finds.
    bool Passed();

private:
    /// Reads and drops every pending error; true when there was one.
    static bool DrainErrors();
};
