// LaserD.frag - laser segments (RenderableShoot, mode 0), geometry pass into the G-buffer, blended with
// (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) over what is already there. The light they cast comes from the lighting pass.
// Inputs:  vUV from LaserD.vert; uniform float offset (0..1, loops: moves the pulses along the beam).
// Outputs: location 0 diffuse RGBA and 4 emissive RGBA (red, alpha = the bright core, so it glows);
//          1 position, 2 normal and 3 specular with alpha 0, leaving the geometry behind untouched.
#version 330 core

in vec2 vUV;

uniform float offset;

layout(location = 0) out vec4 outDiffuse;
layout(location = 1) out vec4 outPosition;
layout(location = 2) out vec4 outNormal;
layout(location = 3) out vec4 outSpecular;
layout(location = 4) out vec4 outEmissive;

const vec3 laserColour = vec3(1.0, 0.25, 0.15);

void main()
{
    float across = 1.0 - abs(vUV.y * 2.0 - 1.0);
    float pulse = 0.8 + 0.2 * sin((vUV.x - offset) * 6.2831853 * 8.0);
    float a = clamp(across * 2.0, 0.0, 1.0);
    vec3 colour = mix(laserColour, vec3(1.0), across * across * 0.5) * pulse;
    outDiffuse = vec4(colour, a);
    outPosition = vec4(0.0);
    outNormal = vec4(0.0);
    outSpecular = vec4(0.0);
    outEmissive = vec4(colour, a);
}
