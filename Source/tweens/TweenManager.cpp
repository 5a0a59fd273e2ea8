#include "tweens/TweenManager.h"

#include "objects/Component.h"

namespace
{
TweenManager* instance = nullptr;
}

TweenManager* TweenManager::Get() { return instance; }

TweenManager::TweenManager()
{
    instance = this;
}

TweenManager::~TweenManager()
{
    if (instance == this)
        instance = nullptr;
}

void TweenManager::Update(float dt)
{
    for (Component* tween : tweens)
        tween->Update(dt);
}
