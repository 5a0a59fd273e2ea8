// Column.vert - vertex stage of the column renderable (geometry and shadow passes).
// Inputs:  attribute 0 vec3 position, 1 vec2 uv, 2 vec3 normal, 3 vec4 tangent.
//          uniform mat4 P, V, M; mat3 NormalMatrix3x3 (upper 3x3 of inverse(V * M), NOT transposed).
// Outputs: world and view-space position, view-space normal and tangent, handedness, uv.
#version 330 core

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec3 normal;
layout(location = 3) in vec4 tangent;

uniform mat4 P;
uniform mat4 V;
uniform mat4 M;
uniform mat3 NormalMatrix3x3;

out vec3 vWorldPosition;
out vec3 vViewPosition;
out vec3 vViewNormal;
out vec3 vViewTangent;
out float vHandedness;
out vec2 vUV;

void main()
{
    vec4 world = M * vec4(position, 1.0);
    vec4 viewPosition = V * world;
    vWorldPosition = world.xyz;
    vViewPosition = viewPosition.xyz;
    vViewNormal = normal * NormalMatrix3x3;
    vViewTangent = mat3(V * M) * tangent.xyz;
    vHandedness = tangent.w < 0.0 ? -1.0 : 1.0;
    vUV = uv;
    gl_Position = P * viewPosition;
}
