// DeferredLighting.vert - full-screen quad of the lighting pass.
// Inputs:  attribute 0 vec3 position (the "Quad.obj" corners, -1..1 in x and y), 1 vec2 uv.
// Outputs: vUV, the G-buffer coordinate of the pixel.
#version 330 core

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;

out vec2 vUV;

void main()
{
    vUV = position.xy * 0.5 + 0.5;
    gl_Position = vec4(position.xy, 0.0, 1.0);
}
