/*
 * Hands the changed component's node to the engine, if there is one.
 */
#include "engine/VisualChange.h"

#include "engine/Component.h"
#include "engine/Engine.h"

void NoteVisualChange(const Component& changed) {
    if (Engine::Exists()) Engine::Get().VisualChanged(changed.GetNode().Get());
}
