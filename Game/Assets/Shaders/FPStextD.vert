// FPStextD.vert - text quads (placeholder until fonts are drawn).
// Inputs:  attribute 0 vec2 position (clip space), attribute 1 vec2 uv; uniform vec2 offset.
// Outputs: vUV.
#version 330 core

layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;

uniform vec2 offset;

out vec2 vUV;

void main()
{
    vUV = uv;
    gl_Position = vec4(position + offset, 0.0, 1.0);
}
