// basic.vert - default vertex stage of every generic renderable (geometry and shadow passes).
// Inputs:  attribute 0 vec3 position, 1 vec2 uv, 2 vec3 normal, 3 vec4 tangent (unused here).
//          uniform mat4 MVP, uniform mat4 MV, uniform mat3 NormalMatrix.
//          NormalMatrix is the upper 3x3 of inverse(MV), NOT transposed: normals are multiplied
//          from the left (n * NormalMatrix), which equals transpose(inverse(MV)) * n.
// Outputs: vViewPosition (view space), vViewNormal (view space), vUV.
#version 330 core

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec3 normal;

uniform mat4 MVP;
uniform mat4 MV;
uniform mat3 NormalMatrix;

out vec3 vViewPosition;
out vec3 vViewNormal;
out vec2 vUV;

void main()
{
    vViewPosition = (MV * vec4(position, 1.0)).xyz;
    vViewNormal = normal * NormalMatrix;
    vUV = uv;
    gl_Position = MVP * vec4(position, 1.0);
}
