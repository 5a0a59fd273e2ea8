// Column.frag - the column into the G-buffer, with two glow layers that burn brightest at its moving end.
// Inputs:  from Column.vert; int outputMode (1 depth only, 2 G-buffer); vec3 wallPos (the tip point, world),
//          vec3 resizeDir (unit growth axis, world); float alphaText2, alphaText3 (glow weights);
//          vec3 Ka, Kd, Ks; float Shininess; samplers textureData (0), specTextureData (1),
//          specColTextureData (2), normTextureData (3), texture2Data (4), texture3Data (5).
// Outputs: the G-buffer layout of SpecNorm.frag; the glow layers go to the emissive layer (4).
#version 330 core

in vec3 vWorldPosition;
in vec3 vViewPosition;
in vec3 vViewNormal;
in vec3 vViewTangent;
in float vHandedness;
in vec2 vUV;

uniform int outputMode;
uniform vec3 wallPos;
uniform vec3 resizeDir;
uniform float alphaText2;
uniform float alphaText3;
uniform vec3 Ka;
uniform vec3 Kd;
uniform vec3 Ks;
uniform float Shininess;
uniform sampler2D textureData;
uniform sampler2D specTextureData;
uniform sampler2D specColTextureData;
uniform sampler2D normTextureData;
uniform sampler2D texture2Data;
uniform sampler2D texture3Data;

layout(location = 0) out vec4 outDiffuse;
layout(location = 1) out vec4 outPosition;
layout(location = 2) out vec4 outNormal;
layout(location = 3) out vec3 outSpecular;
layout(location = 4) out vec4 outEmissive;

// How far the glow reaches back from the tip, in world units.
const float glowReach = 20.0;

vec3 MappedNormal()
{
    vec3 n = normalize(vViewNormal);
    vec3 t = vViewTangent - n * dot(n, vViewTangent);
    if (dot(t, t) < 1e-10)
        return n;
    t = normalize(t);
    vec3 b = cross(n, t) * vHandedness;
    vec3 m = texture(normTextureData, vUV).xyz * 2.0 - 1.0;
    return normalize(mat3(t, b, n) * m);
}

void main()
{
    if (outputMode == 1)
        return;
    vec4 colour = texture(textureData, vUV);
    // Distance behind the tip along the growth axis (0 at the tip, growing towards the base).
    float behind = max(dot(wallPos - vWorldPosition, resizeDir), 0.0);
    float tip = dot(resizeDir, resizeDir) > 0.5 ? mix(1.0, 0.35, clamp(behind / glowReach, 0.0, 1.0)) : 1.0;
    vec3 glow = (texture(texture2Data, vUV).rgb * alphaText2 + texture(texture3Data, vUV).rgb * alphaText3) * tip;
    outDiffuse = vec4(colour.rgb * Kd, colour.a);
    outPosition = vec4(vViewPosition, 1.0);
    outNormal = vec4(MappedNormal(), Shininess);
    outSpecular = Ks * texture(specTextureData, vUV).r * texture(specColTextureData, vUV).rgb;
    outEmissive = vec4(colour.rgb * Ka + glow, 1.0);
}
