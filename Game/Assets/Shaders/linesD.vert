// linesD.vert - debug lines, 3D (into the G-buffer) and 2D (into the HUD target).
// Inputs:  attribute 0 vec3 point, attribute 1 vec3 colour; uniform mat4 VP (identity for 2D lines).
// Outputs: vColour.
#version 330 core

layout(location = 0) in vec3 point;
layout(location = 1) in vec3 colour;

uniform mat4 VP;

out vec3 vColour;

void main()
{
    vColour = colour;
    gl_Position = VP * vec4(point, 1.0);
}
