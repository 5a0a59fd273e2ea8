// textD.frag - menu texts of the HUD pass (Text), blended with (SRC_ALPHA, ONE_MINUS_SRC_ALPHA).
// Inputs:  vUV; uniform sampler2D textTexture (unit 0: the glyph, GL_R8 coverage in red); uniform vec4 color.
// Outputs: location 0 RGBA into the HUD target: the colour, its alpha times the glyph's coverage.
#version 330 core

in vec2 vUV;

uniform sampler2D textTexture;
uniform vec4 color;

layout(location = 0) out vec4 outColor;

void main()
{
    outColor = vec4(color.rgb, color.a * texture(textTexture, vUV).r);
}
