// FPStextD.frag - text glyphs in the HUD pass (placeholder until fonts are drawn).
// Inputs:  vUV; uniform sampler2D textTexture (unit 0, glyph coverage in red); uniform vec4 color.
// Outputs: location 0 RGBA: the colour with the glyph coverage as alpha.
#version 330 core

in vec2 vUV;

uniform sampler2D textTexture;
uniform vec4 color;

layout(location = 0) out vec4 outColor;

void main()
{
    outColor = vec4(color.rgb, color.a * texture(textTexture, vUV).r);
}
