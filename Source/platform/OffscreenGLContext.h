#pragma once

#include <string>

struct SDL_Window;

/// A hidden window with an OpenGL 3.3 core context and GLEW loaded, for GL tests, benchmarks and tools.
/// The context is current on the constructing thread; GL objects must be deleted before this is destroyed.
class OffscreenGLContext
{
public:
    OffscreenGLContext(int width = 64, int height = 64);
    ~OffscreenGLContext();
    OffscreenGLContext(const OffscreenGLContext&) = delete;
    OffscreenGLContext& operator=(const OffscreenGLContext&) = delete;

    /// True when the window, the context and GLEW are all ready.
    bool IsValid() const { return valid; }
    /// Why the context could not be made, empty when it was.
    const std::string& GetError() const { return error; }
    /// Makes the context current on the calling thread again.
    void MakeCurrent();

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool valid = false;
    std::string error;
};
