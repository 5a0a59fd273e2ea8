// basic.frag - default fragment stage of every generic renderable, geometry pass into the G-buffer.
// Inputs:  vViewPosition, vViewNormal (view space), vUV from basic.vert.
//          uniform sampler2D diffuseTex (the ShaderData "Texture" variable, unit 0), uniform vec3 tint
//          (multiplies the texture), uniform float emissive (share of the colour that glows); both
//          come from the ShaderData file "basic.xml".
//          One fragment subroutine uniform "renderPass" with depthSubroutine (shadow maps: no colour)
//          and standardSubroutine (G-buffer), through GL_ARB_shader_subroutine.
// Outputs: location 0 diffuse RGBA, 1 view-space position (w = 1 marks geometry),
//          2 view-space normal (xyz, unit), 3 specular RGB, 4 emissive RGBA.
#version 330 core
#extension GL_ARB_shader_subroutine : require

in vec3 vViewPosition;
in vec3 vViewNormal;
in vec2 vUV;

uniform sampler2D diffuseTex;
uniform vec3 tint;
uniform float emissive;

layout(location = 0) out vec4 outDiffuse;
layout(location = 1) out vec4 outPosition;
layout(location = 2) out vec4 outNormal;
layout(location = 3) out vec3 outSpecular;
layout(location = 4) out vec4 outEmissive;

subroutine void RenderPass();
subroutine uniform RenderPass renderPass;

subroutine(RenderPass) void depthSubroutine()
{
    // Shadow maps only keep depth; the framebuffer has no colour attachment.
}

subroutine(RenderPass) void standardSubroutine()
{
    vec4 colour = texture(diffuseTex, vUV) * vec4(tint, 1.0);
    outDiffuse = colour;
    outPosition = vec4(vViewPosition, 1.0);
    outNormal = vec4(normalize(vViewNormal), 0.0);
    outSpecular = vec3(0.2);
    outEmissive = vec4(colour.rgb * emissive, 1.0);
}

void main()
{
    renderPass();
}
