#pragma once

class Factory;

/// Registers the creators of the flow folder's behaviours with the Factory.
void RegisterFlowBehaviors(Factory& factory);
