#include "objects/Component.h"

// Still pure (every class must say how it reads and writes), but defined, so that a shared base such as
// PooledComponent may forward to its base's version whatever that base is.
void Component::Deserialize(Serializer&) {}

void Component::Serialize(Deserializer&) {}
