// ShootD.vert - the player's shots and the closing beams (RenderableShoot, modes 1 and 2), geometry pass.
// Inputs:  attribute 0 vec3 position (world; each strip point twice, once per ribbon edge), attribute 1 vec2 uv
//          (x = u along the beam, 1 at the end and 0 at the start or the reverse; y = 1 or 0: the edge);
//          uniform mat4 VP (projection * view); uniform vec3 startPos, endPos (world), camToCenter (unit,
//          eye to the beam's middle); uniform float thickness (ribbon width in world units).
//          The ribbon is widened across the beam and the view, so it always shows its face to the eye.
// Outputs: vUV; gl_Position in clip space.
#version 330 core

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;

uniform mat4 VP;
uniform vec3 startPos;
uniform vec3 endPos;
uniform vec3 camToCenter;
uniform float thickness;

out vec2 vUV;

void main()
{
    vec3 side = cross(endPos - startPos, camToCenter);
    float len = length(side);
    side = len > 0.0001 ? side / len : vec3(0.0, 1.0, 0.0);
    vec3 world = position + side * thickness * (uv.y - 0.5);
    vUV = uv;
    gl_Position = VP * vec4(world, 1.0);
}
