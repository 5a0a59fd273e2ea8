// Billboard.vert - world quads that turn to face the camera (RenderableBillboard), geometry and shadow passes.
// Inputs:  attribute 0 vec3 position ("Quad.obj": corners at -1..1 in the XY plane), attribute 1 vec2 uv;
//          uniform mat4 MVP (projection * view * world * facing rotation), uniform mat4 MV (the same without
//          the projection, for the G-buffer position).
//          The facing rotation turns the quad half a turn in its own plane: with the texture's first row at
//          v = 0 its top comes out on top, and only u is mirrored back here so its left stays on the left.
// Outputs: vViewPosition (view space), vUV.
#version 330 core

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;

uniform mat4 MVP;
uniform mat4 MV;

out vec3 vViewPosition;
out vec2 vUV;

void main()
{
    vViewPosition = (MV * vec4(position, 1.0)).xyz;
    vUV = vec2(1.0 - uv.x, uv.y);
    gl_Position = MVP * vec4(position, 1.0);
}
