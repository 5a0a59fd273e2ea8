// ShadowDepth.frag - the shadow pass's depth-only draw: the shadow map keeps depth and has no colour.
// Inputs:  none. Outputs: none (depth only).
#version 330 core

void main()
{
}
