// MultiTex.vert - vertex stage of the unlit three-texture renderable (both passes alike).
// Inputs:  attribute 0 vec3 position, 1 vec2 uv; uniform mat4 MVP.
// Outputs: uv.
#version 330 core

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;

uniform mat4 MVP;

out vec2 vUV;

void main()
{
    vUV = uv;
    gl_Position = MVP * vec4(position, 1.0);
}
