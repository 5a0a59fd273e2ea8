#include "flow/DieFade.h"

void DieFade::Init()
{
    Behavior::Init();
    ready = true;
}

void DieFade::OnPlayerDied(const std::string&) { ready = false; }

void DieFade::FadeOutFinished()
{
    // The event table sends "RestartPlayerPosition" here once the fade itself is built.
}

void DieFade::FadeInFinished() { ready = true; }
