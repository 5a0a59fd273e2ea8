#pragma once

class PlatformWindow;

/// What loading the GL functions of a current context came to.
enum class GLContextResult { Ok, NoContext, GlewFailed, VersionUnsupported };

/// Creates an OpenGL 3.3 core context (double-buffered RGBA, 8 bits a channel, 24-bit depth) on the window and
/// makes it current on the calling thread, which must be the main thread. Null when the driver refuses.
void* CreateGLContext(PlatformWindow& window);
/// Makes the context current on the calling thread for the window.
bool MakeGLContextCurrent(PlatformWindow& window, void* context);
/// Deletes a context made by CreateGLContext or on a hidden window; every GL object must be gone before.
void DeleteGLContext(void* context);
/// Presents the back buffer.
void SwapWindowBuffers(PlatformWindow& window);
/// The driver's last error text, for the failure message.
const char* GLContextError();

/// Loads GLEW for the current context and checks that it offers the given version.
GLContextResult LoadGLFunctions(int major, int minor);
/// Brings the window to the front and gives it the keyboard focus.
void RaiseGLWindow(PlatformWindow& window);

/// A hidden window able to hold an OpenGL context, for tests and tools; null on failure.
void* CreateHiddenGLWindow(int width, int height);
/// Creates a 3.3 core context on a hidden window and makes it current; null when the driver refuses.
void* CreateHiddenGLContext(void* hiddenWindow);
/// Makes the context current on a hidden window.
bool MakeHiddenGLContextCurrent(void* hiddenWindow, void* context);
/// Destroys a window made by CreateHiddenGLWindow (once its contexts are gone, like any window).
void DestroyHiddenGLWindow(void* window);

/// Destroys an SDL window now, or, while a GL context still draws to it, once the last context is deleted,
/// so that GL objects can still be released after the window's owner is gone.
void ReleaseWindowWhenContextsAreGone(struct SDL_Window* window);
