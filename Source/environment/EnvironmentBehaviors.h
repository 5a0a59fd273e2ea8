#pragma once

class Factory;

/// Registers the creators of the environment folder's behaviours with the Factory.
void RegisterEnvironmentBehaviors(Factory& factory);
