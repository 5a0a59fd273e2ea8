// ToScreen.frag - the composite pass into the window.
// Inputs:  samplers renderTex (unit 0, the lit scene), emissiveTex (1, the glow), HUDTex (2, the HUD with alpha);
//          uniform float darkness (1 = full brightness, 0 = black; dims the scene, not the HUD);
//          uniform bool scaled: the window's viewport differs from the targets' size (full screen), so the
//          targets are sampled; otherwise each pixel reads its own texel, without filtering.
// Outputs: location 0 RGBA: (scene + glow) * darkness, with the HUD blended over it by its alpha.
#version 330 core

in vec2 vUV;

uniform sampler2D renderTex;
uniform sampler2D emissiveTex;
uniform sampler2D HUDTex;
uniform float darkness;
uniform bool scaled;

layout(location = 0) out vec4 outColor;

void main()
{
    vec3 scene;
    vec4 hud;
    if (scaled)
    {
        scene = (texture(renderTex, vUV).rgb + texture(emissiveTex, vUV).rgb) * darkness;
        hud = texture(HUDTex, vUV);
    }
    else
    {
        ivec2 pixel = ivec2(gl_FragCoord.xy);
        scene = (texelFetch(renderTex, pixel, 0).rgb + texelFetch(emissiveTex, pixel, 0).rgb) * darkness;
        hud = texelFetch(HUDTex, pixel, 0);
    }
    outColor = vec4(mix(scene, hud.rgb, hud.a), 1.0);
}
