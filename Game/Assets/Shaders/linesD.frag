// linesD.frag - debug lines.
// Inputs:  vColour.
// Outputs: location 0 the colour (diffuse in the G-buffer, the colour in the HUD target); 1 position with
//          w = 0 so lighting leaves the line unlit; 2 normal 0; 3 specular 0; 4 emissive = the colour,
//          so the glow carries the line to the screen at full brightness.
#version 330 core

in vec3 vColour;

layout(location = 0) out vec4 outDiffuse;
layout(location = 1) out vec4 outPosition;
layout(location = 2) out vec4 outNormal;
layout(location = 3) out vec3 outSpecular;
layout(location = 4) out vec4 outEmissive;

void main()
{
    outDiffuse = vec4(vColour, 1.0);
    outPosition = vec4(0.0);
    outNormal = vec4(0.0);
    outSpecular = vec3(0.0);
    outEmissive = vec4(vColour, 1.0);
}
