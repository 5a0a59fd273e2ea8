// FPStextD.vert - the frame-rate text of the HUD pass (bitmap font "font.dds").
// Inputs:  attribute 0 vec2 position (pixels from the top-left corner of the 1280 by 720 reference screen),
//          attribute 1 vec2 uv (the character's cell of the 16 by 16 grid).
// Outputs: vUV; gl_Position in clip space (the HUD target).
#version 330 core

layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;

out vec2 vUV;

void main()
{
    vUV = uv;
    gl_Position = vec4(position.x / 640.0 - 1.0, 1.0 - position.y / 360.0, 0.0, 1.0);
}
