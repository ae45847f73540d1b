#pragma once

#include "ui/framework/TabScreen.h"

// The restaurant hub's configuration tab. Show asks for its rebuild (see TabScreen).
class AreaRestConfig : public TabScreen<AreaRestConfig> {};
