// Particle pass, fragment stage: blends textured, coloured particles into the G-buffer.
//
// Inputs from ParticleShaderD.vert: vColor (RGBA), vTexCoord.
// Uniforms:
//   sampler2D textureData  unit 0, the emitter record's texture
//   float glow             how strongly the particles feed the glow (emissive) layer
//   int blendType          0 saturate-additive, 1 alpha blending; the renderable sets the blend function,
//                          so both kinds share this stage
// Outputs (G-buffer targets):
//   0 diffuse   the particle's colour, blended over the surface behind it
//   1 position, 2 normal, 3 specular: zero with alpha 0, which leaves the surface behind unchanged under both
//               blend functions (the renderable also masks these targets while it draws)
//   4 emissive  the colour scaled by glow, so glowing particles bloom; with glow 0 its alpha is 0 and
//               the glow behind the particle is left as it was
#version 330 core

in vec4 vColor;
in vec2 vTexCoord;

uniform sampler2D textureData;
uniform float glow;
uniform int blendType;

layout(location = 0) out vec4 diffuseOut;
layout(location = 1) out vec4 positionOut;
layout(location = 2) out vec4 normalOut;
layout(location = 3) out vec4 specularOut;
layout(location = 4) out vec4 emissiveOut;

void main()
{
    vec4 color = texture(textureData, vTexCoord) * vColor;
    // Fully transparent texels would otherwise still cover what lies behind the quad.
    if (color.a < 0.004)
        discard;
    diffuseOut = color;
    positionOut = vec4(0.0);
    normalOut = vec4(0.0);
    specularOut = vec4(0.0);
    emissiveOut = vec4(color.rgb * glow, color.a * min(glow, 1.0));
}
