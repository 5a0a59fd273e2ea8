// FPStextD.frag - the frame-rate text of the HUD pass, blended with (SRC_ALPHA, ONE_MINUS_SRC_ALPHA).
// Inputs:  vUV; uniform sampler2D textTexture (unit 0: "font.dds", white glyphs with their coverage in alpha).
// Outputs: location 0 RGBA into the HUD target: the font's texel.
#version 330 core

in vec2 vUV;

uniform sampler2D textTexture;

layout(location = 0) out vec4 outColor;

void main()
{
    outColor = texture(textTexture, vUV);
}
