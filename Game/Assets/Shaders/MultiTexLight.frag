// MultiTexLight.frag - lit surface of three colour layers into the G-buffer.
// Inputs:  from MultiTexLight.vert; int outputMode (1 depth only, 2 G-buffer); vec3 Ka, Kd, Ks;
//          float Shininess; samplers textureData (0, base), texture1Data (1), texture2Data (2); each upper
//          layer covers the one below by its own alpha.
// Outputs: location 0 colour * Kd, 1 view-space position (w = 1), 2 view-space normal (w = Shininess),
//          3 specular Ks, 4 emissive colour * Ka.
#version 330 core

in vec3 vViewPosition;
in vec3 vViewNormal;
in vec2 vUV;

uniform int outputMode;
uniform vec3 Ka;
uniform vec3 Kd;
uniform vec3 Ks;
uniform float Shininess;
uniform sampler2D textureData;
uniform sampler2D texture1Data;
uniform sampler2D texture2Data;

layout(location = 0) out vec4 outDiffuse;
layout(location = 1) out vec4 outPosition;
layout(location = 2) out vec4 outNormal;
layout(location = 3) out vec3 outSpecular;
layout(location = 4) out vec4 outEmissive;

void main()
{
    if (outputMode == 1)
        return;
    vec4 colour = texture(textureData, vUV);
    vec4 second = texture(texture1Data, vUV);
    vec4 third = texture(texture2Data, vUV);
    colour.rgb = mix(colour.rgb, second.rgb, second.a);
    colour.rgb = mix(colour.rgb, third.rgb, third.a);
    outDiffuse = vec4(colour.rgb * Kd, 1.0);
    outPosition = vec4(vViewPosition, 1.0);
    outNormal = vec4(normalize(vViewNormal), Shininess);
    outSpecular = Ks;
    outEmissive = vec4(colour.rgb * Ka, 1.0);
}
