// Particle pass, vertex stage: drawn in the geometry pass after the ordinary renderables, lasers and shots.
//
// Inputs:
//   location 0  vec3 position   corner of a camera-facing quad, already turned and sized on the CPU,
//                               in the particle system's frame
//   location 1  vec4 color      the particle's colour over its life (RGBA)
//   location 2  vec2 texCoord   corner texture coordinate
// Uniforms:
//   mat4 MVP                    projection x view x the system's placement
//   vec3 camRight, camUp        looked up by the renderable but never set: the quads face the camera already
// Outputs to ParticleShaderDE.frag: vColor, vTexCoord.
#version 330 core

layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 texCoord;

uniform mat4 MVP;
uniform vec3 camRight;
uniform vec3 camUp;

out vec4 vColor;
out vec2 vTexCoord;

void main()
{
    gl_Position = MVP * vec4(position, 1.0);
    vColor = color;
    vTexCoord = texCoord;
}
