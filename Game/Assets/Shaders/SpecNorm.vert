// SpecNorm.vert - vertex stage of the specular and normal-mapped renderables (geometry and shadow passes).
// Inputs:  attribute 0 vec3 position, 1 vec2 uv, 2 vec3 normal, 3 vec4 tangent (w: handedness).
//          uniform mat4 MV, P; mat3 NormalMatrix3x3 (upper 3x3 of inverse(MV), NOT transposed: normals are
//          multiplied from the left); float multiplyWidthUV, multiplyHeightUV (texture repeats).
// Outputs: view-space position, normal and tangent, handedness, scaled uv.
#version 330 core

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec3 normal;
layout(location = 3) in vec4 tangent;

uniform mat4 MV;
uniform mat4 P;
uniform mat3 NormalMatrix3x3;
uniform float multiplyWidthUV;
uniform float multiplyHeightUV;

out vec3 vViewPosition;
out vec3 vViewNormal;
out vec3 vViewTangent;
out float vHandedness;
out vec2 vUV;

void main()
{
    vec4 viewPosition = MV * vec4(position, 1.0);
    vViewPosition = viewPosition.xyz;
    vViewNormal = normal * NormalMatrix3x3;
    // Tangents lie in the surface: they move with the surface itself.
    vViewTangent = mat3(MV) * tangent.xyz;
    vHandedness = tangent.w < 0.0 ? -1.0 : 1.0;
    vUV = uv * vec2(multiplyWidthUV, multiplyHeightUV);
    gl_Position = P * viewPosition;
}
