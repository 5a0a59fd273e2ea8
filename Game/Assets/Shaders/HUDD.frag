// HUDD.frag - screen-space elements of the HUD pass (RenderableHUD), blended by the pass.
// Inputs:  vUV; uniform sampler2D textureData (unit 0); uniform float alpha (opacity, 0..1);
//          uniform float glow (0 = plain; brightens the element by that share).
// Outputs: location 0 RGBA into the HUD target: the texture's colour, its alpha times "alpha".
#version 330 core

in vec2 vUV;

uniform sampler2D textureData;
uniform float alpha;
uniform float glow;

layout(location = 0) out vec4 outColor;

void main()
{
    vec4 colour = texture(textureData, vUV);
    outColor = vec4(min(colour.rgb * (1.0 + glow), vec3(1.0)), colour.a * alpha);
}
