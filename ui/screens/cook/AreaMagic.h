#pragma once

#include "ui/framework/TabScreen.h"

// The magic screen: the fairies, the magic bag and feeding. Show asks for its rebuild (see TabScreen).
class AreaMagic : public TabScreen<AreaMagic> {};
