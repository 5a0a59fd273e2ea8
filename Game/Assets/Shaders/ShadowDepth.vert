// ShadowDepth.vert - the shadow pass's depth-only draw of generic renderables, many casters a draw.
// Inputs:  attribute 0 vec3 position; attributes 4-7 mat4 instanceMVP (the caster's model matrix seen by the
//          spot light's shadow camera), one per instance.
// Outputs: gl_Position only (the same product as basic.vert, so the depth matches a draw of the renderable).
#version 330 core

layout(location = 0) in vec3 position;
layout(location = 4) in mat4 instanceMVP;

void main()
{
    gl_Position = instanceMVP * vec4(position, 1.0);
}
