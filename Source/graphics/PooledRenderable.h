#pragma once

#include "graphics/RenderableBase.h"
#include "graphics/ShaderProgram.h"
#include "objects/PooledComponent.h"

#include <string>

/// A pooled renderable whose uniforms are the T::UniformCount names of T::UniformNames, indexed by T's enum:
/// looks them up in the program and answers their locations by name.
template <class T>
class PooledRenderable : public PooledComponent<T, RenderableBase>
{
public:
    void GetUniformLocations() override
    {
        static_assert(T::UniformCount <= MaxUniforms, "a renderable's uniform table outgrew its locations");
        this->LookUpLocations(T::UniformNames, T::UniformCount, locations);
    }
    /// The uniform location of one of the class's names, -1 when unknown.
    int Location(const std::string& name) const
    {
        return RenderableBase::FindLocation(T::UniformNames, T::UniformCount, locations, name);
    }

protected:
    /// Room for the longest table (the column's).
    static constexpr int MaxUniforms = 20;
    int locations[MaxUniforms] = {};
};
