// Skybox.vert - vertex stage of the sky box (geometry pass only; the sky casts no shadow).
// Inputs:  attribute 0 vec3 position, 1 vec2 uv; uniform mat4 MV, P.
// Outputs: uv.
#version 330 core

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;

uniform mat4 MV;
uniform mat4 P;

out vec2 vUV;

void main()
{
    vUV = uv;
    gl_Position = P * MV * vec4(position, 1.0);
}
