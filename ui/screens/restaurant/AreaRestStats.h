#pragma once

#include "ui/framework/TabScreen.h"

// The restaurant hub's statistics tab. Show asks for its rebuild (see TabScreen).
class AreaRestStats : public TabScreen<AreaRestStats> {};
