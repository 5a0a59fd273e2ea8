// MultiTexLight.vert - vertex stage of the lit three-texture renderable (geometry and shadow passes).
// Inputs:  attribute 0 vec3 position, 1 vec2 uv, 2 vec3 normal; uniform mat4 MVP, MV;
//          mat4 NormalMatrix (the whole inverse of MV, NOT transposed: normals are multiplied from the left).
// Outputs: view-space position and normal, uv.
#version 330 core

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec3 normal;

uniform mat4 MVP;
uniform mat4 MV;
uniform mat4 NormalMatrix;

out vec3 vViewPosition;
out vec3 vViewNormal;
out vec2 vUV;

void main()
{
    vViewPosition = (MV * vec4(position, 1.0)).xyz;
    vViewNormal = (vec4(normal, 0.0) * NormalMatrix).xyz;
    vUV = uv;
    gl_Position = MVP * vec4(position, 1.0);
}
