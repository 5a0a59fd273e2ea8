// Billboard.frag - world quads that face the camera (RenderableBillboard), geometry pass into the G-buffer.
// Inputs:  vViewPosition (view space), vUV; uniform sampler2D textureData (unit 0). Texels with alpha
//          below 0.5 are cut out.
// Outputs: location 0 diffuse RGBA, 1 view-space position (w = 1), 2 view-space normal (towards the eye),
//          3 specular RGB (none), 4 emissive RGBA (a quarter of the colour, so the sprite never goes black).
#version 330 core

in vec3 vViewPosition;
in vec2 vUV;

uniform sampler2D textureData;

layout(location = 0) out vec4 outDiffuse;
layout(location = 1) out vec4 outPosition;
layout(location = 2) out vec4 outNormal;
layout(location = 3) out vec3 outSpecular;
layout(location = 4) out vec4 outEmissive;

void main()
{
    vec4 colour = texture(textureData, vUV);
    if (colour.a < 0.5)
        discard;
    outDiffuse = vec4(colour.rgb, 1.0);
    outPosition = vec4(vViewPosition, 1.0);
    outNormal = vec4(0.0, 0.0, 1.0, 0.0);
    outSpecular = vec3(0.0);
    outEmissive = vec4(colour.rgb * 0.25, 1.0);
}
