#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Object.h"

class Engine;
class Node;

// Writes what the engine's widgets went through to a file, for tests that drive the real program from
// outside (`--state-file PATH`). The file is replaced as a whole after every frame that changed it, so a
// reader never sees half of it. One "key=value" line each (a backslash, line break or "=" inside a value
// is written as \\, \n or \=):
//     frames=12           frames run            drawn=12         frames shown in the window
//     scene=Main          the running scene     screen=1200x750  the engine's screen size
//     focused=1 paused=0 quit=0   the application state; focusChanges=, pauseChanges=, quits= count the
//                         deliveries to the engine's application listeners
//     clicks=BtnA,BtnB    every button click, by node name, in order
//     input.NAME=text     the text of each input field; toggle.NAME=0|1; slider.NAME=0.5
//     rect.NAME=x,y,w,h   the screen rectangle (pixels) of every shown control (button, input field,
//                         toggle, slider), also under its path from the scene's top,
//                         rect.Canvas/Dialog/BtnOk; every other shown picture or text only under its path
//                         (the first one drawn of each key); the second one drawn under a path that the
//                         rows of one template share is written under PATH#2, the third under PATH#3, ...
//     lines.PATH=x,y,w,h  where a shown text's lines are drawn (pixels), past its rectangle when they
//                         do not fit it (PATH numbered as above)
// Widgets are found by a walk over the tree after each frame, so those made later are followed too.
class StateRecorder {
public:
    explicit StateRecorder(std::string path);
    ~StateRecorder();
    StateRecorder(const StateRecorder&) = delete;
    StateRecorder& operator=(const StateRecorder&) = delete;

    // Watches `engine`'s application listeners; call once, before the first frame.
    void Attach(Engine& engine);
    // After a frame: follows new widgets and writes the file when anything changed. `drawn` is the
    // number of frames shown so far; `finished` marks the last call.
    void AfterFrame(Engine& engine, long drawn, bool finished);

    // The text the file would hold now.
    std::string Render() const;
    // "\" "=" and line breaks escaped as described above.
    static std::string Escape(const std::string& value);

private:
    struct Shared;
    void Follow(Engine& engine);
    void FollowNode(Node& node);
    bool WriteFile(const std::string& text);

    std::string path_;
    std::shared_ptr<Shared> shared_;
    std::set<uint64_t> followed_;
    std::string written_;
    bool reported_ = false;  // a failing file is logged once
};
