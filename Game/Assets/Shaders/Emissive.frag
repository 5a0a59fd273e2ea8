// Emissive.frag - the emissive pass: copies the G-buffer's emissive layer into the glow target.
// Inputs:  uniform sampler2D emissiveTex (unit 5), the G-buffer's emissive RGBA.
// Outputs: location 0 RGBA glow: the emissive colour, opaque. One fetch a pixel: a wider glow costs as much
//          as the lighting pass on a software rasteriser.
#version 330 core

in vec2 vUV;

uniform sampler2D emissiveTex;

layout(location = 0) out vec4 outGlow;

void main()
{
    // The glow target has the G-buffer's size: each pixel reads its own texel, without filtering.
    outGlow = vec4(texelFetch(emissiveTex, ivec2(gl_FragCoord.xy), 0).rgb, 1.0);
}
