#pragma once

/// What creating the renderer's OpenGL context came to.
enum class GLContextResult { Ok, NoContext, GlewFailed, VersionUnsupported };

/// Creates a core-profile context of the given version on the window (an SDL window), makes it current,
/// loads GLEW and checks the version. The context is stored in *context when one was made.
GLContextResult CreateGLContext(void* window, int major, int minor, void** context);
/// Makes no context current and deletes the context (null is ignored).
void DeleteGLContext(void* context);
/// Size of the desktop display mode of the first display; 0 x 0 when it cannot be read.
void GetDesktopSize(int& width, int& height);
/// Brings the window to the front and gives it the keyboard focus.
void RaiseGLWindow(void* window);
/// A hidden window able to hold an OpenGL context, for tests and tools; null on failure.
void* CreateHiddenGLWindow(int width, int height);
/// Destroys a window made by CreateHiddenGLWindow.
void DestroyHiddenGLWindow(void* window);
