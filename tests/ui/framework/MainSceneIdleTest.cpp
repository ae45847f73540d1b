// The real main scene left alone on the Train tab, as a player leaves the game open: the window draws a
// frame only when the engine's draw version moved, so it must stand still while nothing visible changes,
// and move whenever something does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/TextureImage.h"
#include "model/progression/Training.h"
#include "model/progression/Tutorial.h"
#include "tests/support/LateGame.h"
#include "tests/ui/framework/MainScene.h"
#include "ui/framework/UiHelper.h"

namespace {

// What the window shows of the tree: every drawn node's place, clip and look, in drawing order.
std::string Picture(Engine& engine) {
    std::ostringstream out;
    engine.Walk([&](const DrawItem& item) {
        const Graphic* graphic = item.node->GraphicRaw();
        if (graphic == nullptr || !graphic->IsActiveAndEnabled()) return;
        auto rect = [&](const Rect& r) {
            out << r.x << ',' << r.y << ',' << r.width << ',' << r.height << ' ';
        };
        out << item.node->Path() << ' ';
        rect(item.screen);
        rect(item.clip);
        Color color = graphic->GetColor();
        out << item.scale << ' ' << color.r << ',' << color.g << ',' << color.b << ',' << color.a;
        if (const auto* text = dynamic_cast<const Text*>(graphic)) {
            out << " \"" << text->GetText() << "\" " << text->FontSize()
                << static_cast<int>(text->Alignment()) << text->Bold() << text->Italic() << text->Wrap()
                << text->SupportRichText();
        } else if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            out << ' ' << image->SpriteName() << image->MissingSprite();
        } else if (const auto* texture = dynamic_cast<const TextureImage*>(graphic)) {
            out << ' ' << texture->GetTexture().get();
        }
        if (Ref<Button> button = item.node->Get<Button>()) out << " button " << button->Interactable();
        out << '\n';
    });
    return out.str();
}

// The same, node by node in drawing order.
std::vector<std::pair<const Node*, std::string>> NodePictures(Engine& engine) {
    std::vector<std::pair<const Node*, std::string>> nodes;
    engine.Walk([&](const DrawItem& item) {
        std::ostringstream out;
        out << item.screen.x << ',' << item.screen.y << ',' << item.screen.width << ',' << item.screen.height
            << ' ' << item.clip.x << ',' << item.clip.y << ',' << item.clip.width << ',' << item.clip.height
            << ' ' << item.scale;
        if (const Graphic* graphic = item.node->GraphicRaw(); graphic != nullptr) {
            Color color = graphic->GetColor();
            out << ' ' << graphic->IsActiveAndEnabled() << ' ' << color.r << ',' << color.g << ',' << color.b
                << ',' << color.a;
            if (const auto* text = dynamic_cast<const Text*>(graphic)) out << " \"" << text->GetText() << '"';
            if (const auto* image = dynamic_cast<const Image*>(graphic)) out << ' ' << image->SpriteName();
        }
        if (Ref<Button> button = item.node->Get<Button>()) out << " button " << button->Interactable();
        nodes.emplace_back(item.node, out.str());
    });
    return nodes;
}

}  // namespace

// The window walks again only below the nodes the engine names as changed; on the Train tab with a
// training running, every node that is shown differently must lie below one of them.
TEST(MainSceneIdle, EveryNodeShownDifferentlyLiesBelowANodeTheEngineNames) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    Engine& engine = s.kit.engine;
    engine.PointerMove({600, 375});
    s.kit.RunFor(2);
    ASSERT_TRUE(s.Active("Canvas/TrainingArea"));
    bool running = false;
    for (const std::shared_ptr<Training>& training : App::State->PlayerTrainings)
        running = running || training->IsActive;
    ASSERT_TRUE(running) << "a new game trains from the start";

    auto shown = NodePictures(engine);
    int changed = 0;
    int sameTree = 0;
    int told = 0;
    std::vector<ObjectId> named;
    const int frames = 300;
    for (int frame = 0; frame < frames; ++frame) {
        const uint64_t version = engine.DrawVersion();
        const uint64_t tree = engine.TreeVersion();
        s.kit.Frame();
        auto now = NodePictures(engine);
        if (now == shown) continue;
        ++changed;
        if (engine.TreeVersion() != tree) {
            shown = std::move(now);
            continue;  // the window walks a changed tree whole
        }
        ++sameTree;
        ASSERT_EQ(now.size(), shown.size()) << "frame " << frame << ": the tree stayed as it was";
        if (!engine.DrawChangesSince(version, named)) {
            shown = std::move(now);
            continue;
        }
        ++told;
        std::set<const Node*> below;
        for (ObjectId id : named) {
            if (const auto* node = static_cast<const Node*>(Object::Lookup(id))) below.insert(node);
        }
        for (size_t i = 0; i < now.size(); ++i) {
            if (now[i] == shown[i]) continue;
            bool covered = false;
            for (const Node* up = now[i].first; up != nullptr && !covered; up = up->ParentRaw())
                covered = below.count(up) != 0;
            EXPECT_TRUE(covered) << "frame " << frame << ": " << now[i].first->Path() << " changed from "
                                 << shown[i].second << " to " << now[i].second << " unnamed";
        }
        shown = std::move(now);
    }
    // The rows are redrawn every 0.05 s and the game steps its trainings every 0.05 s, each on a timer of
    // its own phase. Whatever the two phases, in every three frames of 1/30 s a redraw finds the training
    // moved on at least once: a third of the frames show the bar further on, two thirds when the phases
    // agree. A quarter leaves room.
    EXPECT_GE(changed, frames / 4) << "the running training's bar moves";
    EXPECT_EQ(told, sameTree) << "the engine tells what changed in every frame of the idle tab";
}

TEST(MainSceneIdle, TheDrawVersionMovesOnlyInFramesThatChangeWhatIsShownAndNothingIsSearched) {
    struct Case {
        const char* game;
        std::function<std::shared_ptr<GameState>()> make;  // none: start-up makes a new game
    };
    // In the late game the money shown changes a few times in the half minute; nothing else changes.
    const Case cases[] = {
        {"a new game", nullptr},
        {"a late game of 30 areas",
         [] {
             std::shared_ptr<GameState> game = LateGame();
             game->Tutorial->InitialShown = true;
             return game;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        MainScene s(c.make ? c.make() : nullptr);
        ASSERT_TRUE(s.loaded);
        Engine& engine = s.kit.engine;
        // The pointer rests in the middle of the window, as it does when the player looks away.
        engine.PointerMove({600, 375});
        // The Train tab comes a second after the start, and the first refreshes after it.
        s.kit.RunFor(2);
        ASSERT_TRUE(s.Active("Canvas/TrainingArea"));
        // A running training's bar moves on the Train tab twenty times a second, as it should; with every
        // training stopped the tab shows nothing that moves, so a frame that redraws is one too many.
        for (const std::shared_ptr<Training>& training : App::State->PlayerTrainings)
            training->IsActive = false;
        s.kit.RunFor(0.2);

        std::string shown = Picture(engine);
        int moved = 0;
        int changed = 0;
        const uint64_t hoverTests = engine.HoverTests();
        const size_t logged = s.log.lines.size();
        const uint64_t nodes = UiHelper::GetAllChildObjects(s.Find("Canvas")).size();
        // Half a minute: the 20-second checks run in it too.
        const int frames = 900;
        for (int frame = 0; frame < frames; ++frame) {
            uint64_t version = engine.DrawVersion();
            const uint64_t searched = Node::SearchedNodes();
            s.kit.Frame();
            // The screens look nodes up once, not in every frame: what a frame still looks up (the
            // tutorial's rebuilds of the avatar) lies in small parts of the tree.
            EXPECT_LT(Node::SearchedNodes() - searched, nodes / 10)
                << "frame " << frame << " searched the tree";
            std::string now = Picture(engine);
            bool versionMoved = engine.DrawVersion() != version;
            moved += versionMoved ? 1 : 0;
            if (now == shown) {
                EXPECT_FALSE(versionMoved)
                    << "frame " << frame << " moved the draw version, showing the same";
            } else {
                ++changed;
                EXPECT_TRUE(versionMoved)
                    << "frame " << frame << " changed what is shown behind the window's back";
            }
            shown = now;
        }
        EXPECT_EQ(moved, changed);
        EXPECT_LT(changed, frames / 50) << "the picture stands still for most frames";
        // Nothing is written to the log frame after frame.
        EXPECT_LT(s.log.lines.size() - logged, 10u) << (s.log.lines.empty() ? "" : s.log.lines.back());
        // The pointer is tested again only after a change.
        EXPECT_LE(engine.HoverTests() - hoverTests, static_cast<uint64_t>(moved));
    }
}
