#pragma once

#include "ui/framework/TabScreen.h"

// The upgrade shop: cooking-medal upgrades, money packs, consumables and the fairy-dust shop. Show asks for
// its rebuild (see TabScreen).
class AreaUpgrades : public TabScreen<AreaUpgrades> {};
