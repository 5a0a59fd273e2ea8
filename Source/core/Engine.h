#pragma once

/// The program's one engine: settings the renderer reads.
class Engine
{
public:
    Engine() { instance = this; }
    ~Engine() { instance = nullptr; }

    static inline Engine* instance = nullptr;
    bool editorMode = false;
    bool fullScreen = false;
    int width = 1280;
    int height = 720;
};
