#pragma once

#include "core/ISystem.h"

#include <vector>

class Transform;

/// Keeps the live transforms and updates them once per frame.
class TransformManager : public ISystem
{
public:
    TransformManager();
    ~TransformManager() override;
    static TransformManager* Get() { return instance; }

    void Update(float dt) override;
    std::string GetName() const override { return "Transform"; }
    void Add(Transform* transform);
    void Remove(Transform* transform);

private:
    static TransformManager* instance;
    std::vector<Transform*> transforms;
};
