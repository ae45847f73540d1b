// The story of the first areas: a paged text of the game's data, read once the player owns the area.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/RichText.h"
#include "model/cooking/Area.h"
#include "ui/framework/RecipeWidgets.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/world/AreaMap.h"
#include "ui/screens/world/AreaMapTexts.h"

namespace Widgets = RecipeWidgets;

// Cuts the text at each run of five dashes. The piece after the last separator is pushed even when
// it is empty, so the result has at least one page, which ShowStoryDialog relies on. For "A-----B"
// the separator is found at 1, "A" is stored, start becomes 6 and the tail "B" is the second page.
// Line breaks around a separator stay in the pages.
std::vector<std::string> AreaMap::StoryPages(const std::string& text) {
    static const std::string separator = "-----";
    std::vector<std::string> pages;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        pages.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    pages.push_back(text.substr(start));
    return pages;
}

void AreaMap::ShowStoryDialog(std::shared_ptr<Area> area) {
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogStory");
    if (!dialog || !area) return;
    dialog->SetActive(true);

    // The area's index picks the story: index 3 reads "Text/story3".
    const std::string resource = "Text/story" + std::to_string(area->index);
    std::optional<std::string> text = Resources::LoadText(resource);
    // A missing story reads as one empty page; the loader has logged it.
    const std::vector<std::string> pages = StoryPages(text ? *text : std::string());
    const int32_t last = static_cast<int32_t>(pages.size()) - 1;
    // The page number outlives the dialog, so it may come from a longer story. Page 4 kept from
    // there becomes 2 in a story of three pages. The bounds are valid because last is at least 0.
    CurrentStoryPage = std::clamp(CurrentStoryPage, 0, last);

    Widgets::SetText(dialog, "TextHeader", RichText::Escape(area->Name));
    AreaMapTexts::ShowScrolledText(UiHelper::GetChildObject(dialog, "Content"),
                                   pages[static_cast<size_t>(CurrentStoryPage)]);
    Widgets::SetActive(dialog, "BtnPrev", CurrentStoryPage > 0);
    Widgets::SetActive(dialog, "BtnNext", CurrentStoryPage < last);

    Ref<AreaMap> self(this);
    UiHelper::GetButton(dialog, "BtnBack", [dialog] {
        if (dialog) dialog->SetActive(false);
    });
    // BtnPrev and BtnNext only step the number and run this method again, which reloads the text
    // and clamps the page.
    UiHelper::GetButton(dialog, "BtnPrev", [self, area] {
        if (!self) return;
        --self->CurrentStoryPage;
        self->ShowStoryDialog(area);
    });
    UiHelper::GetButton(dialog, "BtnNext", [self, area] {
        if (!self) return;
        ++self->CurrentStoryPage;
        self->ShowStoryDialog(area);
    });
}
