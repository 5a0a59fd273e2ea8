// ShootD.frag - the player's shots and the closing beams (RenderableShoot), geometry pass into the G-buffer,
// blended with (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) over what is already there.
// Inputs:  vUV from ShootD.vert; uniform float offset (where the shot's head is along the beam, 0..1 of its
//          length), uniform float range (the shot's length as a share of the beam's).
//          The shot shows where u lies between offset and offset + range, brightest at the head.
// Outputs: location 0 diffuse RGBA and 4 emissive RGBA (amber, alpha = coverage, so it glows);
//          1 position, 2 normal and 3 specular with alpha 0, leaving the geometry behind untouched.
#version 330 core

in vec2 vUV;

uniform float offset;
uniform float range;

layout(location = 0) out vec4 outDiffuse;
layout(location = 1) out vec4 outPosition;
layout(location = 2) out vec4 outNormal;
layout(location = 3) out vec4 outSpecular;
layout(location = 4) out vec4 outEmissive;

const vec3 shotColour = vec3(1.0, 0.72, 0.28);

void main()
{
    float across = 1.0 - abs(vUV.y * 2.0 - 1.0);
    float t = (vUV.x - offset) / max(range, 0.0001);
    float along = (t >= 0.0 && t <= 1.0) ? 0.35 + 0.65 * t : 0.0;
    float a = clamp(across * 1.5, 0.0, 1.0) * along;
    if (a <= 0.001)
        discard;
    outDiffuse = vec4(shotColour, a);
    outPosition = vec4(0.0);
    outNormal = vec4(0.0);
    outSpecular = vec4(0.0);
    outEmissive = vec4(shotColour, a);
}
