#pragma once

#include "core/ISystem.h"

#include <vector>

class Transform;

/// Keeps the live Transforms, updates them once per frame and registers the "Transform" creator.
class TransformManager : public ISystem
{
public:
    TransformManager();
    ~TransformManager() override;
    static TransformManager* Get();

    void Init() override {}
    /// Updates every listed Transform in list order.
    void Update(float dt) override;
    /// Terminates every listed Transform, then empties the list.
    void Shutdown() override;
    std::string GetName() const override { return "Transform"; }

    /// Appends a Transform (its Init).
    void AddTransform(Transform* transform);
    /// Removes the first entry of a Transform (its Terminate).
    void RemoveTransform(Transform* transform);
    const std::vector<Transform*>& GetTransforms() const { return transforms; }

private:
    std::vector<Transform*> transforms;
    bool registered = false;
    static TransformManager* instance;
};
