#pragma once

#include "graphics/RenderableBase.h"
#include "objects/PooledComponent.h"

#include <cstddef>
#include <string>

/// A textured screen-space element (menus, fades, logos, the loading screen, the crosshair, the cursor),
/// drawn only in the HUD pass at its Transform's position and scale, with an animated opacity.
class RenderableHUD : public PooledComponent<RenderableHUD, RenderableBase>
{
public:
    static constexpr const char* TypeName = "RenderableHUD";

    /// Joins the HUD list, takes the program, finds the Transform, looks up the locations.
    void Init() override { CommonInit(true); }
    void Terminate() override { CommonTerminate(); }
    /// Swaps reloaded assets in (and applies shader names the editor asked for).
    void Update(float) override { CommonUpdate(); }
    /// Files: "Mesh", "Texture" (both requested), "VertShader", "FragShader", "Alpha" and "Glow". Editor text:
    /// mesh, texture and the shaders.
    static void DeclareFields(FieldTable& fields);

    /// Draws the mesh unless this is the depth pass or the object has no Transform.
    void Draw(Camera* camera, bool depthPass) override;
    void GetUniformLocations() override;
    /// Uploads "M" (position and scale only), "alpha", "glow" and the texture on unit 0.
    void SetUniforms(Camera* camera, bool depthPass) override;

    /// Applies an editor text ("mesh", "texture", "vshader", "fshader" keys) from the position just after
    /// its component-kind token. Shader changes take effect at the next main-thread Update.
    void ApplyEditorText(const std::string& text, std::size_t position);
    /// Sets the shader pair (before Init).
    void SetShaders(const std::string& vertexName, const std::string& fragmentName)
    {
        vertexShaderName = vertexName;
        fragmentShaderName = fragmentName;
    }
    /// Sets the mesh name and requests the mesh, as a "Mesh" element does.
    void SetMesh(const std::string& name) { RequestMesh(name); }
    /// Sets the texture name and requests the texture, as a "Texture" element does.
    void SetTexture(const std::string& name) { RequestTexture(name); }
    Texture* GetTexture() const { return texture; }

    float alpha = 1.0f;
    float glow = 0.0f;
    int mLoc = -1;
    int textureDataLoc = -1;
    int alphaLoc = -1;
    int glowLoc = -1;
};
