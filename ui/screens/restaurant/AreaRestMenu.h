#pragma once

#include "ui/framework/TabScreen.h"

// The restaurant hub's menu tab. Show asks for its rebuild (see TabScreen).
class AreaRestMenu : public TabScreen<AreaRestMenu> {};
