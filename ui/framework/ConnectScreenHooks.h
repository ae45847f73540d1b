#pragma once

// Fills the slots of ScreenHooks with the screens' own statics: the main screen's notice, dialog queue
// and mailbox, the map's and the staff tab's refresh flags, the trainings and research rebuilds, the
// trainings sub-tab, the online-request timer and the screens' platform. Call once before the first scene
// loads (GameSetup does); connecting again is harmless.
void ConnectScreenHooks();
