#pragma once

class Transform;

/// Texture-coordinate multipliers taken from the object's scale, so a texture keeps its size on a stretched
/// object: "DefaultWidth" and "DefaultHeight" are the reference sizes, uploaded as "multiplyWidthUV" and
/// "multiplyHeightUV".
class UVMultipliers
{
public:
    /// The multiplier for a reference size: 1 when the reference is 0, else scale x over it.
    static float UVMultiplier(float reference, float scaleX);

    float GetWidthMultiplier() const { return widthMultiplier; }
    float GetHeightMultiplier() const { return heightMultiplier; }

    float DefaultWidth = 0.0f;
    float DefaultHeight = 0.0f;

protected:
    /// Measures the chosen multipliers against the Transform's scale; without one the texture is not stretched.
    void ComputeMultipliers(const Transform* transform, bool width, bool height);
    void UploadMultipliers(int widthLocation, int heightLocation) const;

    float widthMultiplier = 1.0f;
    float heightMultiplier = 1.0f;
};
