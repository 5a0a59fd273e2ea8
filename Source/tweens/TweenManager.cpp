#include "tweens/TweenManager.h"

#include "objects/Component.h"

TweenManager* gTweenManager = nullptr;

TweenManager::TweenManager()
{
    gTweenManager = this;
}

TweenManager::~TweenManager()
{
    if (gTweenManager == this)
        gTweenManager = nullptr;
}

void TweenManager::Update(float dt)
{
    for (Component* tween : tweens)
        tween->Update(dt);
}
