#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "core/Platform.h"
#include "core/ServerActions.h"
#include "engine/Component.h"
#include "model/cooking/Themes.h"
#include "ui/framework/Action.h"
#include "ui/framework/CSliderElement.h"
#include "ui/framework/Orders.h"
#include "ui/framework/RecipeType.h"

class Avatar;
class BaseTools;
class Button;
class HttpRequest;
class MouseOver;
class Slider;
struct Lookup;
enum class Gender : int;
enum class Tutorials : int;

// The base of every screen component. This header stays light on purpose: the model includes it (through
// UiMain.h) for the few statics it writes, so it names only the engine's component base and small
// records. The screens derive from it; the shared dialogs, tooltips and recipe dialogs live here.
//
// The engine's hooks run the base's work: OnStart the set-up (SetUpScreen), OnFrame the frame step
// (StepScreen), OnGui the toast and the volume slider. A screen with start or frame work of its own
// overrides the hook and calls its own SetUpScreen or StepScreen, which call the base's first where the
// screen's design says so. Widgets are held by handles, so whatever a scene load destroys reads absent.
class UiBase : public Component {
public:
    // The recipe editor's amount step: 0.1, 1 or 5 portions.
    enum class IngredientAddCount : int { small = 0, normal = 1, much = 2 };

    // Set by the short time step when an exploration completes; the map screen clears it and redraws.
    static inline bool Refresh = false;
    // The recipe list's theme filter (None: every theme) and sort order.
    static inline Themes ShownTheme = Themes::None;
    static inline Orders ShownOrder = Orders::Name;
    // Seconds since the last manual online request; 30 at process start so the first one may go at once.
    // The frame driver adds the frame time, the online-request dispatcher reads and resets it.
    static inline CDouble TimeSinceLastOnlineRequest = 30;
    // Base address of the online-save server (its path ends in "games/kesh/php/"), set once at start.
    static inline std::string BaseUrl;
    // Base address of the other game's points server (its path ends in "ombra/"), set once at start.
    static inline std::string BaseUrlOMBRA;
    // The platform every screen component switches the game to when it is enabled: the phone, unless the
    // program's configuration names another.
    static inline Platform ScreenPlatform = Platform::Android;

    // The scene object "Canvas", found when the component starts; dialogs and panels live below it.
    NodeRef Canvas;
    // This screen's wrapper of the scene's overlay, built by the set-up; empty before it.
    std::shared_ptr<BaseTools> Tools;
    // A back button given by the scene; its click goes back one scene.
    Ref<Button> BtnBack;
    // The settings dialog's volume slider, remembered when this screen opened that dialog.
    Ref<Slider> SliderVolume;
    // The online request this component runs; written by its request dispatcher, read by its routines.
    ServerActions CurrentServerAction = ServerActions::None;
    // The side panel of the recipe list and editor, and the editor's amount step.
    RecipeType recipeType = RecipeType::Stats;
    IngredientAddCount CurrentIngredientAddCount = IngredientAddCount::normal;
    // The settings dialog's choice buttons, kept for their selected look.
    Ref<Button> BtnSuffix;
    Ref<Button> BtnScientific;
    Ref<Button> BtnEngineering;
    Ref<Button> BtnMetric;
    Ref<Button> BtnImperial;

    // The set-up: Canvas (the active "Canvas" of the scene), this screen's overlay tools over its
    // "_BaseTools" (which closes every overlay panel) and the back button's listener.
    void SetUpScreen();
    // The frame step of the base: the overlay's toast countdown and Escape (off the phone).
    void StepScreen();
    // Goes back one scene.
    void GoBack();

    // A one-button message; the button (labelled `buttonText`) only closes it.
    void ShowDialog(const std::string& header, const std::string& message, const std::string& buttonText);
    // A confirmation: the first button closes and runs `leftAction`, the second ("Cancel") only closes.
    void ShowDialog(const std::string& header, const std::string& message, Action leftAction,
                    const std::string& buttonText);
    // The two-button dialog: each button closes the dialog, then runs its action when given.
    void ShowDialog(const std::string& header, const std::string& message, Action leftAction,
                    Action rightAction, const std::string& leftBtnText, const std::string& rightBtnText);
    // The overlay's scrollable info view with a header and a rich text.
    void ShowInfoText(const std::string& header, const std::string& text);
    // The overlay's toast with `text` for `time` seconds (every caller gives 3.5). `toastFinished` is
    // kept and never run.
    void ShowToast(const std::string& text, Action toastFinished, double time);

    // Fills the hover tooltip the widget `obj` carries (header, text, this screen's tooltip panel) and
    // stands it at (0.5, 0), or at (x + 0.5, y) of the overlay; none, changing nothing, when the widget
    // carries no tooltip component.
    Ref<MouseOver> SetMouseOver(NodeRef obj, const std::string& header, const std::string& text);
    Ref<MouseOver> SetMouseOver(NodeRef obj, const std::string& header, const std::string& text, float x,
                                float y);
    // Makes the pointer entering `obj` close every open tooltip instead of opening one of its own.
    void CloseMouseOverOnEnter(NodeRef obj);

    // Destroys every object of `go`'s subtree, inactive ones included, except `go` itself and `keep`.
    static void DestroyChildElements(NodeRef go, NodeRef keep = {});
    // Destroys the row object of every record of `elements`; the list itself is left as it is.
    template <class T>
    static void DestroyElements(const std::vector<CSliderElement<T>>& elements) {
        for (const CSliderElement<T>& element : elements)
            DestroyObject(element.BaseObject);
    }

    // --- the avatar view (UiBaseAvatar.cpp) ---
    // Draws an avatar into a figure below `root` (absent: this screen's Canvas), which holds the two
    // variants "AvatarMale" and "AvatarFemale" with their layers. Without a figure it is the player's:
    // the game state's avatar takes the sex of the player's cook (a change of the model) and only that
    // sex's variant stays active. Without an avatar the game state's is drawn. The avatar's indices are
    // clamped into their ranges first, in the model too.
    void SetAvatar(NodeRef root, NodeRef figure, std::shared_ptr<Avatar> avatar);
    // Draws a new random avatar of `gender` (stored nowhere) into that sex's variant below `root`, and
    // hides the other variant.
    void SetRandomAvatar(NodeRef root, Gender gender);

    // --- the settings dialog, the tutorial pages and the OK info (UiBaseDialogs.cpp) ---
    // Opens the settings dialog "DialogSettings", or draws it again: every toggle and choice button
    // shows the running game's setting and writes it at once; there is no cancel.
    void ShowSettingsDialog();
    // Shows the tutorial page named after the first of `pages` in "DialogTutorialFairy". Its "BtnOk"
    // shows the rest of the list, its "BtnSkip" ("Ok" on the last page) closes the pages and asks the
    // main screen to rebuild. An empty list shows nothing.
    void ShowTutorial(const std::vector<Tutorials>& pages);
    // Opens the OK info "DialogTutorial" with a header, a text (centred or left-aligned) and one OK
    // button; a second call while it is open replaces both texts.
    void ShowOKInfo(const std::string& header, const std::string& text, bool centerText = false);

    // The names the avatar view and the three dialogs look up below Canvas, with the tutorial pages
    // `pages` the scene holds, for the scene lint of a scene that holds them.
    static std::vector<::Lookup> DialogLookups(const std::vector<Tutorials>& pages);

    // The resume routine: asks the server for its time and catches up the time away by it, or by the
    // device clock when the server cannot be asked.
    Routine UpdateServerTime();
    // Catches up `time` seconds away; 0 means "unknown", and then the device time since the last pause
    // (when one was recorded) is used, clamped to 0 .. 14 days.
    static void PrepareOfflineCalc(int64_t time);

    // --- online saves (UiBaseOnline.cpp) ---
    // The game code, sent first by every request to the online-save and points servers; set once at
    // start from the configuration.
    static inline std::string GameCode;
    // Starts an online request on this component. The player's own saves and loads (SaveOnline,
    // LoadOnline) go at most once in 30 s, else a toast says how long to wait; the automatic ones
    // (AutoSaveOnline, InitialLoadOnline) always go and leave that wait alone.
    void ServerAction(ServerActions type);
    // The upload of the running game ("insertsave.php"); the caller starts it on its own component.
    Routine SaveToServer();
    // The download of the online save ("getsave.php"), which replaces the running game: always for the
    // player's own load, at start-up only when it holds more active play time than the running one.
    Routine LoadFromServer();
    // After an online request of this screen: true when it failed (no reply, or an error status), and
    // then the error went to the log and to a toast after `toastPrefix`.
    bool ReportFailure(const HttpRequest& request, const std::string& toastPrefix);
    // --- end of online saves ---

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnFrame(double dt) override;
    // The GUI step: the toast shows while its timer runs; a moved volume slider of the open settings
    // dialog is stored and applied to the music.
    void OnGui() override;
    // Pause and resume reach every screen component; the work is done once per change of the
    // application's state, by the first component that hears of it.
    void OnPause(bool paused) override;

private:
    static void DestroyObject(const NodeRef& node);
    // The application state the pause handling last acted on; the engine starts unpaused.
    static inline bool handledPaused_ = false;
};
