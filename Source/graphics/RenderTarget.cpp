#include "graphics/RenderTarget.h"

#include <GL/glew.h>

namespace
{
unsigned int MakeTexture(int w, int h, GLenum internal, GLenum format, GLenum type)
{
    unsigned int t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return t;
}

template <typename T>
T* SingleTarget(int w, int h)
{
    T* t = new T();
    t->width = w;
    t->height = h;
    glGenFramebuffers(1, &t->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
    t->texture = MakeTexture(w, h, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->texture, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return t;
}

void DeleteSingle(unsigned int fb, unsigned int tex)
{
    glDeleteTextures(1, &tex);
    glDeleteFramebuffers(1, &fb);
}
}

DeferredLighting* DeferredLighting::Init(int w, int h)
{
    auto* g = new DeferredLighting();
    g->width = w;
    g->height = h;
    glGenFramebuffers(1, &g->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, g->framebuffer);
    glGenRenderbuffers(1, &g->depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, g->depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g->depthBuffer);
    g->diffuse = MakeTexture(w, h, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
    g->position = MakeTexture(w, h, GL_RGBA16F, GL_RGBA, GL_FLOAT);
    g->normal = MakeTexture(w, h, GL_RGBA16F, GL_RGBA, GL_FLOAT);
    g->specular = MakeTexture(w, h, GL_RGB, GL_RGB, GL_UNSIGNED_BYTE);
    g->emissive = MakeTexture(w, h, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
    unsigned int textures[5] = {g->diffuse, g->position, g->normal, g->specular, g->emissive};
    GLenum buffers[5];
    for (int i = 0; i < 5; ++i)
    {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, textures[i], 0);
        buffers[i] = GL_COLOR_ATTACHMENT0 + i;
    }
    glDrawBuffers(5, buffers);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return g;
}

DeferredLighting::~DeferredLighting()
{
    unsigned int textures[5] = {diffuse, position, normal, specular, emissive};
    glDeleteTextures(5, textures);
    glDeleteRenderbuffers(1, &depthBuffer);
    glDeleteFramebuffers(1, &framebuffer);
}

void DeferredLighting::BindTextures(unsigned int program)
{
    const char* names[4] = {"diffuseTex", "posTex", "normalTex", "specularTex"};
    unsigned int textures[4] = {diffuse, position, normal, specular};
    for (int i = 0; i < 4; ++i)
    {
        glActiveTexture(GL_TEXTURE5 + i);
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        glUniform1i(glGetUniformLocation(program, names[i]), 5 + i);
    }
}

Glow* Glow::Init(int w, int h) { return SingleTarget<Glow>(w, h); }
Glow::~Glow() { DeleteSingle(framebuffer, texture); }
Render* Render::Init(int w, int h) { return SingleTarget<Render>(w, h); }
Render::~Render() { DeleteSingle(framebuffer, texture); }
HUD* HUD::Init(int w, int h) { return SingleTarget<HUD>(w, h); }
HUD::~HUD() { DeleteSingle(framebuffer, texture); }
