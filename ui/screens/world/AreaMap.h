#pragma once

#include "ui/framework/TabScreen.h"

// The map screen: the areas, exploring, working and the duels of the map. Show asks for its rebuild (see
// TabScreen).
class AreaMap : public TabScreen<AreaMap> {};
