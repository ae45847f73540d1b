#pragma once

#include "ui/framework/TabScreen.h"

// The recipe book: the recipe list, the ingredient browser and new recipes. Show asks for its rebuild (see
// TabScreen).
class AreaRecipes : public TabScreen<AreaRecipes, BaseStep::Skipped> {};
