// HUDD.vert - screen-space elements of the HUD pass (RenderableHUD), ordered by texture name.
// Inputs:  attribute 0 vec3 position (the quad's corners at -1..1), attribute 1 vec2 uv;
//          uniform mat4 M (translation and scale of the object's Transform: screen coordinates -1..1,
//          x to the right, y upwards).
// Outputs: vUV; gl_Position in clip space (the HUD target).
#version 330 core

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;

uniform mat4 M;

out vec2 vUV;

void main()
{
    vUV = uv;
    gl_Position = M * vec4(position, 1.0);
}
