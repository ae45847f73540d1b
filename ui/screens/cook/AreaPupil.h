#pragma once

#include "ui/framework/TabScreen.h"

// The pupil screen: retirement with the master's bonuses, and the challenges. Show asks for its rebuild (see
// TabScreen).
class AreaPupil : public TabScreen<AreaPupil, BaseStep::Skipped> {};
