#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioOutput.h"
#include "engine/Event.h"
#include "engine/Key.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/RoutineRunner.h"

class InputField;
class Template;

// One node as the window draws it: the walk visits the active tree of every screen canvas in sibling
// order (parents before children, later siblings after earlier ones: later ones are drawn on top).
struct DrawItem {
    const Node* node = nullptr;
    Rect screen;      // the laid-out rectangle in screen pixels, origin top left, y down
    Rect clip;        // the part of the screen the node may draw into (RectMask ancestors), pixels
    float scale = 1;  // canvas scale times the nodes' local scales (text sizes scale with it)
    int depth = 0;    // depth below the canvas node
};

// The engine: the running scene, the frame loop, input, time and the window's settings. One engine exists
// at a time (the program's or a test's); game code reaches it through Engine::Get().
//
// Frame(dt), in this order: apply a pending scene load; run pending starts until none is left; fixed steps
// from an accumulator; frame steps in tree order; routines; the GUI step; layout of what changed; pointer
// hover update; then OnDestroy and freeing of destroyed nodes, and the frame's key-downs are cleared.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that exists; throws std::logic_error when there is none.
    static Engine& Get();
    static bool Exists();

    // Runs one frame of `dt` seconds (clamped to 0 .. MaximumDeltaTime()).
    void Frame(double dt);

    // --- time ---
    // Seconds of frame time since the engine was made.
    double Time() const { return time_; }
    // The length of the current (or last) frame, seconds.
    double DeltaTime() const { return deltaTime_; }
    // The shortest fixed step: shorter ones are ignored (so many steps a frame would stall it).
    static constexpr double MinFixedDeltaTime = 0.001;
    // The fixed step's length, seconds (0.02 by default).
    double FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(double seconds);
    // The longest frame time counted; a longer frame counts as this long (1/3 s by default).
    double MaximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(double seconds);
    long FrameCount() const { return frameCount_; }
    bool InFixedStep() const { return inFixedStep_; }

    // --- scenes ---
    // Asks for the scene data/scenes/NAME.yaml. It replaces the running scene at the start of the next
    // frame: code after this call still runs on the old scene. Nodes kept across scenes stay. A scene file
    // that fails to load is logged and the running scene stays.
    void LoadScene(const std::string& name);
    // Asks for a scene from a template made elsewhere (tests, tools), applied like LoadScene.
    void LoadScene(const std::string& name, std::shared_ptr<const Template> scene);
    // The name of the running scene ("" before the first load).
    const std::string& SceneName() const { return sceneName_; }
    bool SceneLoadPending() const { return pendingScene_ != nullptr || !pendingSceneName_.empty(); }
    // The roots of the running scene, then the nodes kept across scenes.
    std::vector<NodeRef> Roots() const;
    // Keeps `node` (moved to the roots when it has a parent) when later scenes load.
    void KeepAcrossScenes(NodeRef node);
    // The first node named `name` that is active in the tree, searched depth first through all roots.
    NodeRef Find(const std::string& name) const;
    // The first node named `name`, inactive ones included, searched depth first through all roots.
    NodeRef FindIncludingInactive(const std::string& name) const;

    // --- application state ---
    // The application was paused (true) or resumed (false); delivered once per change.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    // The window gained (true) or lost (false) focus; delivered once per change.
    void SetFocused(bool focused);
    bool Focused() const { return focused_; }
    // Asks the application to quit: OnQuit and `quitting` run once, at the end of the current frame (at
    // once outside a frame); the window then closes.
    void Quit();
    bool QuitRequested() const { return quitDelivered_; }
    // Application-wide listeners, run once per change whatever number of components exist.
    Event<bool> pauseChanged;
    Event<bool> focusChanged;
    Event<> quitting;

    // --- the window's settings (the window honours them; headless they are only stored) ---
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    int VSyncCount() const { return vSyncCount_; }
    void SetVSyncCount(int count) { vSyncCount_ = count; }
    // -1: the screen never sleeps while the game runs.
    int SleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int seconds) { sleepTimeout_ = seconds; }
    // The window's drawable size in pixels (1200 x 750 headless).
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);
    // A resolution and full-screen state the game asks for; the window applies it and reports the new
    // size through SetScreenSize. Each request counts, also one naming the size asked for before: the
    // player may have resized the window by hand since. In full screen the size waits for the window.
    void RequestResolution(int width, int height, bool fullscreen);
    int RequestedWidth() const { return requestedWidth_; }
    int RequestedHeight() const { return requestedHeight_; }
    // The number of RequestResolution calls so far; the window applies a request once.
    uint64_t ResolutionRequests() const { return resolutionRequests_; }
    bool Fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }
    // The resolution of the display the window stands on, pixels: the largest window the game offers.
    // The window reports it; headless it stays 1920 x 1080.
    int DisplayWidth() const { return displayWidth_; }
    int DisplayHeight() const { return displayHeight_; }
    void SetDisplaySize(int width, int height);

    // --- input (the window and the test kit call these) ---
    // Pointer positions are screen pixels, origin top left, y down.
    void PointerMove(Vec2 screen);
    // A press anywhere but on the focused input field ends its edit first, so that the typed value is
    // taken before the press acts. When the end of the edit destroys the pressed control (its listener
    // draws the rows again for the value), the press carries over to the control drawn anew only when
    // that is the same control: the same names and the same sibling index at every level below the
    // nearest node of the pressed one's way up that survived, and it is what the pointer finds at the
    // press (its rectangle holds the point). Anything else is not pressed.
    // What a screen must do for a press to carry over: draw the rows again in the same places, the same
    // item's row at the same index under the same names. A list whose order or length follows the
    // typed value names each row after its item, or keeps its rows and fills them anew; otherwise a
    // press aimed at one item may reach the row of another that took its place.
    void PointerDown(Vec2 screen, int button = 0);
    void PointerUp(Vec2 screen, int button = 0);
    // A wheel turn at `screen`; positive `delta` scrolls up.
    void Scroll(Vec2 screen, float delta);
    // The pointer left the window: the hovered nodes get their exit.
    void PointerLeave();
    // A key went down. Escape and the arrows are latched for KeyWentDown; Backspace and Enter edit the
    // focused input field.
    void KeyDown(Key key);
    // Text typed by the player, key by key: each character is one edit of the focused input field (see
    // InputField::Insert: ill-formed bytes type U+FFFD, control characters are keys and type nothing).
    // A paste is one edit of its own, InputField::Insert.
    void TypeText(const std::string& text);
    // True in the frame after `key` went down. Inside a fixed step: true only in the first fixed step
    // after the key went down, so a fixed step consumes each key-down at most once.
    bool KeyWentDown(Key key) const;
    // The deepest node under the pointer that the pointer entered (empty when none).
    NodeRef Hovered() const;
    // The topmost node at `screen` that catches the pointer (a graphic with raycastTarget), or empty.
    NodeRef HitTest(Vec2 screen) const;
    Vec2 PointerPosition() const { return pointer_; }
    // The hit tests run to find what lies under the pointer so far. A frame tests again only when the
    // pointer or the draw version moved.
    uint64_t HoverTests() const { return hoverTests_; }
    // The input field that typed text goes to (empty when none). A field that comes to lie under cover
    // (UnderCover: a dialog opened over it) ends its edit at the end of the frame, its value taken as
    // by Enter, and no key reaches a field under cover.
    Ref<InputField> FocusedInput() const { return focusedInput_; }
    // Gives typed text to `field` (empty: to none); the field that loses focus ends its edit.
    void SetFocusedInput(Ref<InputField> field);

    // --- drawing and layout ---
    // Lays out what changed since the last layout (also done at the end of each frame).
    void UpdateLayout();
    // Visits every active node below each screen canvas, in drawing order.
    void Walk(const std::function<void(const DrawItem&)>& visit);
    // The laid-out rectangle of `node` in screen pixels (zero size outside a screen canvas).
    Rect ScreenRect(const Node& node);
    // Screen pixels per canvas unit: 1 at 1200 x 750.
    float CanvasScale() const;
    // Grows with every change that can alter what the window shows: the tree (nodes, components, active
    // and enabled flags), anything that needs a layout, the screen size, and each widget setter that
    // changes a look (colour, sprite, text, alignment, interactable). While it stands still (and the
    // window's own pointer and caret state too) the window keeps its last picture instead of drawing.
    uint64_t DrawVersion() const { return drawVersion_; }
    // Grows with every change of the tree's nodes and components and of their active and enabled flags.
    uint64_t TreeVersion() const { return treeVersion_; }
    // The nodes whose drawing may have changed since the draw version was `version`: each one's place or
    // look, and the places of the nodes below it (a layout pass that moves a node names it too). False
    // when the engine cannot tell (a change of no one node, such as a new screen size, or one too long
    // ago): then anything may have changed. A node may be named more than once; the tree's own changes
    // (TreeVersion) are not named.
    bool DrawChangesSince(uint64_t version, std::vector<ObjectId>& nodes) const;
    // Visits `node` and every active node below it as Walk does; false (nothing visited) when `node` is
    // not drawn (not active, or not below a screen canvas).
    bool WalkSubtree(const Node& node, const std::function<void(const DrawItem&)>& visit);
    // Whether a graphic that catches the pointer, drawn after `node` and not below it, shows over all of
    // what is drawn of `node`: a dialog's click blocker over it, say. A tooltip or a toast, which catch
    // no pointer, and anything that covers only a part, do not count. False for a node not drawn.
    bool UnderCover(const Node& node);

    // --- audio ---
    // The output that AudioSource components play through (silent headless).
    AudioOutput& Audio() { return *audio_; }
    void SetAudioOutput(std::shared_ptr<AudioOutput> output);

    // --- internals used by nodes, components and widgets ---
    RoutineRunner& Routines() { return routines_; }
    Node& SceneContainer() { return *sceneRoot_; }
    void TreeChanged() {
        ++treeVersion_;
        ++drawVersion_;
    }
    // Something drawn changed (see DrawVersion; widgets call NoteVisualChange()): on `node`, or anywhere
    // when it is null.
    void VisualChanged(const Node* node = nullptr);
    // A node's rectangle changed (also during a layout pass, which moves the draw version on itself).
    void PlaceChanged(const Node& node);
    void QueueStart(Component& component);
    void Bury(std::unique_ptr<Node> node);
    void Bury(std::unique_ptr<Component> component);
    void MarkLayoutDirty(Node& node);
    void NodeLeaving(Node& node);
    bool LayoutDirty() const { return layoutDirty_; }

private:
    struct Snapshot {
        uint64_t version = ~0ull;
        std::vector<ObjectId> components;
    };
    void ApplyPendingScene();
    void RunStarts();
    const std::vector<ObjectId>& StepOrder();
    // Runs `call` on each component of `order` that is still active and enabled (and has started, when
    // `startedOnly`), each inside its own exception boundary named after `hook`.
    template <class F>
    void Deliver(std::vector<ObjectId> order, bool startedOnly, const char* hook, F&& call);
    void DeliverQuit();
    void EndOfFrame();
    void UpdateHover();
    // Ends the focused field's edit for a press at `screen` on `hit` (the node hit before), and returns
    // the node the press goes to: `hit`, or, when the edit's end destroyed it, the same control drawn
    // again in its place (see PointerDown; none when anything else stands there).
    Node* EndEditUnder(Vec2 screen, Node* hit);
    // Ends the focused field's edit when the field lies under cover, as Enter would; true when it did.
    // A field found uncovered is not searched for again while the draw version stands still.
    bool EndEditUnderCover();
    // Notes that `node` may draw differently from the current draw version on (null: anything may).
    void LogDrawChange(const Node* node);

    struct DrawChange {
        uint64_t version = 0;
        ObjectId node;
    };

    std::unique_ptr<Node> sceneRoot_;
    std::unique_ptr<Node> keptRoot_;
    std::vector<std::unique_ptr<Node>> buriedNodes_;
    std::vector<std::unique_ptr<Component>> buriedComponents_;
    std::vector<ObjectId> pendingStarts_;
    RoutineRunner routines_;
    Snapshot stepOrder_;
    uint64_t treeVersion_ = 0;
    uint64_t drawVersion_ = 0;
    // Every node that may draw differently since the draw version drawChangesFrom_, oldest first.
    std::vector<DrawChange> drawChanges_;
    uint64_t drawChangesFrom_ = 0;

    std::string sceneName_;
    std::string pendingSceneName_;
    std::shared_ptr<const Template> pendingScene_;

    double time_ = 0;
    double deltaTime_ = 0;
    double fixedDeltaTime_ = 0.02;
    double maximumDeltaTime_ = 1.0 / 3.0;
    double fixedAccumulator_ = 0;
    long frameCount_ = 0;
    bool inFrame_ = false;
    bool inFixedStep_ = false;

    bool paused_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;

    int targetFrameRate_ = 30;
    int vSyncCount_ = 0;
    int sleepTimeout_ = 0;
    int screenWidth_ = 1200;
    int screenHeight_ = 750;
    int requestedWidth_ = 1200;
    int requestedHeight_ = 750;
    bool fullscreen_ = false;
    uint64_t resolutionRequests_ = 0;
    int displayWidth_ = 1920;
    int displayHeight_ = 1080;

    std::array<bool, KeyCount> keyDownFrame_{};
    std::array<bool, KeyCount> keyDownFixed_{};
    std::array<bool, KeyCount> keyDownNext_{};
    Vec2 pointer_;
    bool pointerInside_ = false;
    std::vector<ObjectId> hovered_;  // the hovered node and its ancestors, deepest first
    // hovered_ is what a hit test found at hoverPointer_ while the draw version was hoverVersion_.
    bool hoverTested_ = false;
    uint64_t hoverTests_ = 0;
    uint64_t hoverVersion_ = 0;
    Vec2 hoverPointer_;
    ObjectId pressTarget_;  // node that took the last pointer-down
    ObjectId clickTarget_;  // node that will get the click when released over it
    ObjectId dragTarget_;
    bool pressed_ = false;
    Ref<InputField> focusedInput_;
    ObjectId uncoveredInput_;  // the focused field as found uncovered at the draw version uncoveredAt_
    uint64_t uncoveredAt_ = 0;

    bool layoutDirty_ = true;
    std::vector<ObjectId> dirtyLayout_;
    uint64_t layoutPass_ = 0;
    std::shared_ptr<AudioOutput> audio_;

    friend class PointerDispatch;
};
