#pragma once

#include "physics/IShape.h"

/// An oriented box: the cube with corners (+-1, +-1, +-1) carried through the world matrix.
struct OBBShape : public IShape
{
    int GetType() const override { return 1; }
    /// Green, red while colliding, blue without a body or while the body sleeps.
    void DebugDraw(bool colliding) override;
    std::string GetEditorText() const override;

    /// Used only in the editor text: the shape's index in its component.
    int shapeNumber = 0;
};
