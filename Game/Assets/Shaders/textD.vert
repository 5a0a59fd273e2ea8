// textD.vert - menu texts of the HUD pass (Text, FreeType glyphs), one draw per character.
// Inputs:  attribute 0 vec3 position (pixels from the pen's start, y down from the baseline),
//          attribute 1 vec2 uv (0,0 at the glyph's top left); uniform vec3 offset (where the text's
//          baseline starts, screen coordinates -1..1, y upwards).
//          uniform vec2 pixelToScreen: screen units per pixel of the reference screen (Text::ReferenceWidth
//          and ReferenceHeight), so texts keep their size on every mode.
// Outputs: vUV; gl_Position in clip space (the HUD target).
#version 330 core

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;

uniform vec3 offset;

out vec2 vUV;

uniform vec2 pixelToScreen;

void main()
{
    vUV = uv;
    gl_Position = vec4(offset.xy + position.xy * pixelToScreen, 0.0, 1.0);
}
