// Skybox.frag - the sky into the G-buffer: three day and three night layers, the upper two of each
// scrolled sideways by their offsets and laid over the base by their alpha; night_alpha blends day into night.
// Inputs:  vUV; float Offset (base), Offset2, Offset3 (upper layers); float night_alpha (0 day, 1 night);
//          samplers textureData (0), texture1Data (1), texture2Data (2): day;
//          textureNightData (3), textureNight1Data (4), textureNight2Data (5): night.
// Outputs: location 0 the sky colour, 1 position w = 2 (unlit: the lighting pass shows it as it is, no fog),
//          2 normal 0, 3 specular 0, 4 emissive 0.
#version 330 core

in vec2 vUV;

uniform float Offset;
uniform float Offset2;
uniform float Offset3;
uniform float night_alpha;
uniform sampler2D textureData;
uniform sampler2D texture1Data;
uniform sampler2D texture2Data;
uniform sampler2D textureNightData;
uniform sampler2D textureNight1Data;
uniform sampler2D textureNight2Data;

layout(location = 0) out vec4 outDiffuse;
layout(location = 1) out vec4 outPosition;
layout(location = 2) out vec4 outNormal;
layout(location = 3) out vec3 outSpecular;
layout(location = 4) out vec4 outEmissive;

vec3 Layers(sampler2D base, sampler2D second, sampler2D third)
{
    vec3 c = texture(base, vUV + vec2(Offset, 0.0)).rgb;
    vec4 s = texture(second, vUV + vec2(Offset2, 0.0));
    vec4 t = texture(third, vUV + vec2(Offset3, 0.0));
    c = mix(c, s.rgb, s.a);
    return mix(c, t.rgb, t.a);
}

void main()
{
    vec3 day = Layers(textureData, texture1Data, texture2Data);
    vec3 night = Layers(textureNightData, textureNight1Data, textureNight2Data);
    outDiffuse = vec4(mix(day, night, clamp(night_alpha, 0.0, 1.0)), 1.0);
    outPosition = vec4(0.0, 0.0, 0.0, 2.0);
    outNormal = vec4(0.0);
    outSpecular = vec3(0.0);
    outEmissive = vec4(0.0, 0.0, 0.0, 1.0);
}
