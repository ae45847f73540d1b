#include "engine/VisualChange.h"

#include "engine/Engine.h"

void NoteVisualChange() {
    if (Engine::Exists()) Engine::Get().VisualChanged();
}
