#pragma once

// Registers the screens' components with the scene files' registry under their class names: the main
// screen, every tab screen, the hover tooltip and the pointer-down button. Call once before the first
// scene loads (GameSetup does); registering again is harmless.
void RegisterScreenComponents();
