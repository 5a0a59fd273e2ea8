// basic.vert - default vertex stage of every generic renderable (geometry and shadow passes).
// Inputs:  attribute 0 vec3 position, 1 vec2 uv, 2 vec3 normal, 3 vec4 tangent (unused here).
//          uniform mat4 MVP, uniform mat4 MV, uniform mat3 NormalMatrix.
//          NormalMatrix is the upper 3x3 of inverse(MV), NOT transposed: normals are multiplied
//          from the left (n * NormalMatrix), which equals transpose(inverse(MV)) * n.
//          uniform bool Instanced: when true (instanced draws of many renderables that share mesh, program
//          and material) the three matrices come per instance from attributes 4-7 (MVP), 8-11 (MV) and
//          12-14 (NormalMatrix) instead of the uniforms.
// Outputs: vViewPosition (view space), vViewNormal (view space), vUV.
#version 330 core

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec3 normal;

uniform mat4 MVP;
uniform mat4 MV;
uniform mat3 NormalMatrix;
uniform bool Instanced;

layout(location = 4) in mat4 instanceMVP;
layout(location = 8) in mat4 instanceMV;
layout(location = 12) in mat3 instanceNormalMatrix;

out vec3 vViewPosition;
out vec3 vViewNormal;
out vec2 vUV;

void main()
{
    mat4 mvp = Instanced ? instanceMVP : MVP;
    mat4 mv = Instanced ? instanceMV : MV;
    mat3 normalMatrix = Instanced ? instanceNormalMatrix : NormalMatrix;
    vViewPosition = (mv * vec4(position, 1.0)).xyz;
    vViewNormal = normal * normalMatrix;
    vUV = uv;
    gl_Position = mvp * vec4(position, 1.0);
}
