#pragma once

class Factory;

/// Registers the creators of the player folder's behaviours with the Factory.
void RegisterPlayerBehaviors(Factory& factory);
