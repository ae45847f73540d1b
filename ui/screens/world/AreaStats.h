#pragma once

#include "ui/framework/TabScreen.h"

// The statistics screen: the cook page, the game statistics and the titles. Show asks for its rebuild (see
// TabScreen).
class AreaStats : public TabScreen<AreaStats, BaseStep::Skipped> {};
