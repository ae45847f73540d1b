/*
 * Ties component types to text names in ComponentRegistry, together with the members exposed as
 * named fields. The screens go through one template helper that adds the back button field to
 * each. The tooltip and the pointer-down component are registered directly, since they derive from
 * Component and have no BtnBack.
 */
#include "ui/framework/ScreenComponents.h"

#include <string>

#include "engine/Button.h"
#include "engine/ComponentRegistry.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/UiMain.h"
#include "ui/screens/cook/AreaMagic.h"
#include "ui/screens/cook/AreaPupil.h"
#include "ui/screens/cook/AreaTrainings.h"
#include "ui/screens/cook/AreaUpgrades.h"
#include "ui/screens/restaurant/AreaRecipes.h"
#include "ui/screens/restaurant/AreaResearch.h"
#include "ui/screens/restaurant/AreaRestConfig.h"
#include "ui/screens/restaurant/AreaRestMenu.h"
#include "ui/screens/restaurant/AreaRestStaff.h"
#include "ui/screens/restaurant/AreaRestStats.h"
#include "ui/screens/restaurant/AreaRestaurant.h"
#include "ui/screens/restaurant/AreaRestaurants.h"
#include "ui/screens/world/AreaInfo.h"
#include "ui/screens/world/AreaMap.h"
#include "ui/screens/world/AreaStats.h"
#include "ui/screens/world/UiBattle.h"

namespace {

// Every screen takes the back button a scene may give it.
template <class Screen>
void RegisterScreen(const std::string& name) {
    // The member belongs to UiBase, so Screen must derive from it. Where BtnBack stays unset,
    // UiBase::SetUpScreen adds no click listener.
    ComponentRegistry::Register<Screen>(name).Field("BtnBack", &UiBase::BtnBack);
}

}  // namespace

void RegisterScreenComponents() {
    // The name is a literal, not derived from the type, so renaming a class leaves its registered
    // name as it was.
    RegisterScreen<UiMain>("UiMain");
    RegisterScreen<AreaMap>("AreaMap");
    RegisterScreen<AreaInfo>("AreaInfo");
    RegisterScreen<AreaStats>("AreaStats");
    RegisterScreen<AreaTrainings>("AreaTrainings");
    RegisterScreen<AreaPupil>("AreaPupil");
    RegisterScreen<AreaMagic>("AreaMagic");
    RegisterScreen<AreaUpgrades>("AreaUpgrades");
    RegisterScreen<AreaRestaurants>("AreaRestaurants");
    RegisterScreen<AreaRestaurant>("AreaRestaurant");
    RegisterScreen<AreaRestMenu>("AreaRestMenu");
    RegisterScreen<AreaRestStaff>("AreaRestStaff");
    RegisterScreen<AreaRestStats>("AreaRestStats");
    RegisterScreen<AreaRestConfig>("AreaRestConfig");
    RegisterScreen<AreaResearch>("AreaResearch");
    RegisterScreen<AreaRecipes>("AreaRecipes");
    RegisterScreen<UiBattle>("UiBattle");
    // UiBase::SetMouseOver later overwrites the panel, header and text, but not Resize, which
    // stays as set here or at its default of true.
    ComponentRegistry::Register<MouseOver>("MouseOver")
        .Field("ToolTip", &MouseOver::ToolTip)
        .Field("ToolTipHeader", &MouseOver::ToolTipHeader)
        .Field("ToolTipText", &MouseOver::ToolTipText)
        .Field("Resize", &MouseOver::Resize);
    // No field is registered: PointerDownAction is a std::function, to be assigned from code.
    ComponentRegistry::Register<BtnPointerDown>("BtnPointerDown");
}
