// MultiTex.frag - self-lit surface of three colour layers into the G-buffer.
// Inputs:  vUV; samplers textureData (0, base), texture1Data (1), texture2Data (2); each of the two upper
//          layers covers the one below by its own alpha.
// Outputs: location 0 the blended colour, 1 position w = 2 (unlit: the lighting pass shows the colour as
//          it is), 2 normal 0, 3 specular 0, 4 emissive 0.
#version 330 core

in vec2 vUV;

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
    vec4 colour = texture(textureData, vUV);
    vec4 second = texture(texture1Data, vUV);
    vec4 third = texture(texture2Data, vUV);
    colour.rgb = mix(colour.rgb, second.rgb, second.a);
    colour.rgb = mix(colour.rgb, third.rgb, third.a);
    outDiffuse = vec4(colour.rgb, 1.0);
    outPosition = vec4(0.0, 0.0, 0.0, 2.0);
    outNormal = vec4(0.0);
    outSpecular = vec3(0.0);
    outEmissive = vec4(0.0, 0.0, 0.0, 1.0);
}
