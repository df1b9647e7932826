/*
 * Passes the owning object to its world as the component starts.
 */
#include "screens/dontdestroy.h"

#include "platform/engine/world.h"

void Dontdestroy::Start() { gameObject()->world()->DontDestroyOnLoad(gameObject()); }
