#pragma once

#include "ui/framework/TabScreen.h"

// The info screen: saves, online saves, save transfer, the legal texts, credits and the settings. Show asks
// for its rebuild (see TabScreen).
class AreaInfo : public TabScreen<AreaInfo> {};
