// SpecNorm.frag - specular and normal-mapped surface into the G-buffer.
// Inputs:  from SpecNorm.vert; int outputMode (1 depth only, 2 G-buffer); vec3 Ka, Kd, Ks; float Shininess;
//          samplers textureData (0), specTextureData (1, intensity in red), specColTextureData (2),
//          normTextureData (3, tangent-space normal, 0.5 + 0.5 * n).
// Outputs: location 0 diffuse (texture * Kd), 1 view-space position (w = 1), 2 view-space normal
//          (w = Shininess), 3 specular (Ks * intensity * colour), 4 emissive (texture * Ka).
#version 330 core

in vec3 vViewPosition;
in vec3 vViewNormal;
in vec3 vViewTangent;
in float vHandedness;
in vec2 vUV;

uniform int outputMode;
uniform vec3 Ka;
uniform vec3 Kd;
uniform vec3 Ks;
uniform float Shininess;
uniform sampler2D textureData;
uniform sampler2D specTextureData;
uniform sampler2D specColTextureData;
uniform sampler2D normTextureData;

layout(location = 0) out vec4 outDiffuse;
layout(location = 1) out vec4 outPosition;
layout(location = 2) out vec4 outNormal;
layout(location = 3) out vec3 outSpecular;
layout(location = 4) out vec4 outEmissive;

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
        return; // shadow maps keep depth only
    vec4 colour = texture(textureData, vUV);
    outDiffuse = vec4(colour.rgb * Kd, colour.a);
    outPosition = vec4(vViewPosition, 1.0);
    outNormal = vec4(MappedNormal(), Shininess);
    outSpecular = Ks * texture(specTextureData, vUV).r * texture(specColTextureData, vUV).rgb;
    outEmissive = vec4(colour.rgb * Ka, 1.0);
}
