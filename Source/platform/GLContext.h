#pragma once

class PlatformWindow;

/// Creates an OpenGL 3.3 core context (double-buffered RGBA, 8 bits a channel, 24-bit depth) on the window and
/// makes it current on the calling thread, which must be the main thread. Null when the driver refuses.
void* CreateGLContext(PlatformWindow& window);
/// Makes the context current on the calling thread for the window.
bool MakeGLContextCurrent(PlatformWindow& window, void* context);
/// Deletes a context made by CreateGLContext; every GL object must be gone before.
void DeleteGLContext(void* context);
/// Presents the back buffer.
void SwapWindowBuffers(PlatformWindow& window);
/// The driver's last error text, for the failure message.
const char* GLContextError();

/// Destroys an SDL window now, or, while a GL context still draws to it, once the last context is deleted,
/// so that GL objects can still be released after the window's owner is gone.
void ReleaseWindowWhenContextsAreGone(struct SDL_Window* window);
