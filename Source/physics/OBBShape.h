#pragma once

#include "physics/IShape.h"

/// An oriented box: the cube with corners (+-1, +-1, +-1) carried through the world matrix.
struct OBBShape : public IShape
{
    int GetType() const override { return 1; }

    /// Used only in the editor text.
    int shapeNumber = 0;
};
