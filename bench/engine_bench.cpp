// Frame and scene-load costs of the engine layer. Run by hand from build/release:
//   ./engine_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/ContentSizeFitter.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/RectMask.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneLoader.h"
#include "engine/ScreenCanvas.h"
#include "engine/Text.h"
#include "engine/VerticalLayout.h"
#include "engine/services/CurlHttpClient.h"
#include "tests/support/RawServer.h"

namespace {

// A game component with a frame step, as every screen has.
class Ticker : public Component {
public:
    double seconds = 0;

protected:
    void OnFrame(double dt) override { seconds += dt; }
};

// 2,001 nodes: a canvas with 20 lists (rows sized by their text), each of 33 rows with an icon and a badge.
std::shared_ptr<const Template> BigTree() {
    SceneBuilder scene("Bench");
    auto canvas = scene.Canvas();
    for (int p = 0; p < 20; ++p) {
        auto panel =
            canvas.Child("Panel" + std::to_string(p), {static_cast<float>(p % 5) * 240, 0, 230, 700});
        panel.With<VerticalLayout>([](VerticalLayout& list) {
            list.controlChildMain = true;
            list.spacing = 2;
        });
        panel.With<ContentSizeFitter>().With<Ticker>();
        for (int r = 0; r < 33; ++r) {
            auto row = panel.Child("Row", {0, 0, 230, 20});
            row.With<Text>([r](Text& text) { text.SetText("Row " + std::to_string(r)); });
            row.Child("Icon", {0, 0, 16, 16}).With<Image>();
            row.Child("Badge", {200, 0, 30, 16}).With<Text>([](Text& text) { text.SetText("0"); });
        }
    }
    return scene.Build();
}

void BM_FrameWith300ChangingTexts(benchmark::State& state) {
    Log::SetStderr(false);
    Engine engine;
    engine.LoadScene("Bench", BigTree());
    engine.Frame(1.0 / 30);
    std::vector<Ref<Text>> changing;
    for (const NodeRef& panel : engine.Find("Canvas")->Children()) {
        for (const NodeRef& row : panel->Children()) {
            if (changing.size() < 300) changing.push_back(row->Get<Text>());
        }
    }
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < changing.size(); ++i) {
            changing[i]->SetText("Row " + std::to_string(i) + ": " + std::to_string(frame));
        }
        engine.Frame(1.0 / 30);
    }
    state.counters["nodes"] = 2001;
}
BENCHMARK(BM_FrameWith300ChangingTexts)->Unit(benchmark::kMillisecond);

std::string ThousandNodeScene() {
    std::ostringstream yaml;
    yaml << "nodes:\n  - name: Canvas\n    rect: {}\n    components:\n      - ScreenCanvas: {}\n    "
            "children:\n";
    for (int p = 0; p < 10; ++p) {
        yaml << "      - name: Panel" << p << "\n"
             << "        rect: {anchorMin: [0, 0], anchorMax: [1, 1], offsetMin: [10, 10], offsetMax: [-10, "
                "-10]}\n"
             << "        components:\n          - Image: {color: \"#202020\"}\n          - VerticalLayout: "
                "{spacing: 2}\n"
             << "        children:\n";
        for (int r = 0; r < 33; ++r) {
            yaml << "          - name: Row" << r << "\n"
                 << "            rect: {size: [300, 24]}\n"
                 << "            components:\n              - Image: {sprite: null}\n              - Button: "
                    "{}\n"
                 << "            children:\n"
                 << "              - name: Text\n                rect: {stretch: true}\n"
                 << "                components:\n                  - Text: {text: \"Row " << r
                 << "\", alignment: MiddleLeft}\n"
                 << "              - name: Icon\n                active: false\n                rect: {size: "
                    "[16, 16]}\n";
        }
    }
    return yaml.str();  // 1 + 10 * (1 + 33 * 3) = 1,001 nodes
}

void BM_LoadThousandNodeSceneFile(benchmark::State& state) {
    Log::SetStderr(false);
    Engine engine;
    std::string text = ThousandNodeScene();
    for (auto _ : state) {
        SceneLoadResult result = SceneLoader::Parse(text, "bench.yaml");
        if (!result.scene) state.SkipWithError("the scene does not load");
        engine.LoadScene("Bench", result.scene);
        engine.Frame(1.0 / 30);  // applies it: old scene destroyed, copies enabled, started, laid out
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadThousandNodeSceneFile)->Unit(benchmark::kMillisecond);

void BM_ReloadCachedThousandNodeScene(benchmark::State& state) {
    Log::SetStderr(false);
    Engine engine;
    SceneLoadResult result = SceneLoader::Parse(ThousandNodeScene(), "bench.yaml");
    for (auto _ : state) {
        engine.LoadScene("Bench", result.scene);
        engine.Frame(1.0 / 30);
    }
}
BENCHMARK(BM_ReloadCachedThousandNodeScene)->Unit(benchmark::kMillisecond);

// The frame's share of a large reply: a loopback server sends a reply of no announced size, longer than
// the client takes, as fast as the client reads it; each Poll() is timed. The time is the sum over the
// polls of one reply (taken in until the client gives up at its limit); the counters are the longest
// poll and the median poll that took in bytes, milliseconds.
void BM_PollWhileALargeReplyArrives(benchmark::State& state) {
    Log::SetStderr(false);
    const std::string piece(1024 * 1024, 'x');
    RawServer server([&piece](int connection) {
        std::string head;
        if (!ReadRequest(connection, head)) return;
        WriteAll(connection, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        for (int i = 0; i < 64; ++i)
            WriteAll(connection, piece);
    });
    CurlHttpClient client;
    double longest = 0;
    double medians = 0;
    for (auto _ : state) {
        auto request = client.Get(server.Url());
        std::vector<double> taking;
        double total = 0;
        while (!request->IsDone()) {
            auto start = std::chrono::steady_clock::now();
            client.Poll();
            double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            total += seconds;
            longest = std::max(longest, seconds);
            if (client.BytesTakenInLastPoll() > 0) {
                taking.push_back(seconds);
            } else {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        }
        if (!request->IsNetworkError()) state.SkipWithError("the reply should have gone over the limit");
        state.SetIterationTime(total);
        if (!taking.empty()) {
            std::nth_element(taking.begin(), taking.begin() + taking.size() / 2, taking.end());
            medians += taking[taking.size() / 2];
        }
    }
    state.counters["longest_poll_ms"] = longest * 1000;
    state.counters["median_poll_ms"] = medians * 1000 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PollWhileALargeReplyArrives)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A paste into an input field, as the window makes it: text of range(0) bytes (letters, two- and
// four-byte characters and bytes that are not UTF-8) into a field with `limit` characters at most (0:
// no limit). The fitted complexity shows how the cost grows with the paste.
void BM_PasteIntoAnInputField(benchmark::State& state, int limit) {
    Log::SetStderr(false);
    Engine engine;
    std::string text;
    while (text.size() < static_cast<size_t>(state.range(0)))
        text += "Ann \xC3\xA9\xF0\x9F\x8D\x95\x80";
    NodeRef node = Node::Create("Field");
    Ref<InputField> field = node->Add<InputField>();
    field->SetCharacterLimit(limit);
    field->onValueChanged.AddListener(
        [](const std::string& value) { benchmark::DoNotOptimize(value.size()); });
    for (auto _ : state) {
        field->SetTextWithoutNotify("");
        field->Insert(0, text);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK_CAPTURE(BM_PasteIntoAnInputField, no_limit, 0)
    ->RangeMultiplier(4)
    ->Range(1 << 16, 1 << 22)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PasteIntoAnInputField, twenty_characters, 20)
    ->RangeMultiplier(4)
    ->Range(1 << 16, 1 << 22)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
