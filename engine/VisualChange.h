#pragma once

class Component;

// Tells the running engine, when there is one, that something the window draws has changed, so that the
// next frame is drawn again (Engine::DrawVersion). Widgets call it from every setter that changes how
// they look without touching the tree or the layout, naming themselves: the window then reads again only
// the node they sit on.
void NoteVisualChange(const Component& changed);
