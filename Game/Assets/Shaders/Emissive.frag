// Emissive.frag - the emissive pass: a soft glow of the G-buffer's emissive layer into the glow target.
// Inputs:  uniform sampler2D emissiveTex (unit 5), the G-buffer's emissive RGBA.
// Outputs: location 0 RGBA glow (a small box blur of the emissive colour).
#version 330 core

in vec2 vUV;

uniform sampler2D emissiveTex;

layout(location = 0) out vec4 outGlow;

void main()
{
    vec2 texel = 1.0 / vec2(textureSize(emissiveTex, 0));
    vec3 sum = vec3(0.0);
    for (int x = -2; x <= 2; ++x)
        for (int y = -2; y <= 2; ++y)
            sum += texture(emissiveTex, vUV + vec2(x, y) * texel * 2.0).rgb;
    vec3 centre = texture(emissiveTex, vUV).rgb;
    outGlow = vec4(max(centre, sum / 25.0), 1.0);
}
