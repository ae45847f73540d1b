#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"
#include "ui/framework/UiHelper.h"

// A row template of data/Prefabs and the widgets a screen looks up in it: each a child's name and the
// component it must hold ("" for a child that need only be there).
struct TemplateWidgets {
    const char* name;
    std::vector<std::pair<std::string, std::string>> widgets;
};

// Every template of `cases` loads and holds each of its widgets with its component. The components must
// be registered first (GameSetup::RegisterComponents).
inline void ExpectTemplateWidgets(const std::vector<TemplateWidgets>& cases) {
    for (const TemplateWidgets& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<const Template> row = UiHelper::TemplateFromRes(c.name);
        ASSERT_TRUE(row) << "Prefabs/" << c.name << " does not load";
        NodeRef root = row->Root();
        for (const auto& [name, component] : c.widgets) {
            NodeRef node = UiHelper::GetChildObject(root, name);
            ASSERT_TRUE(node) << name;
            bool found = component.empty();
            for (const Ref<Component>& held : node->Components())
                found = found || held->TypeName() == component;
            EXPECT_TRUE(found) << name << " lacks its " << component;
        }
    }
}
