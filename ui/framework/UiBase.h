#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "core/Platform.h"
#include "core/ServerActions.h"
#include "engine/Component.h"
#include "engine/Sprite.h"
#include "model/cooking/Themes.h"
#include "ui/framework/Action.h"
#include "ui/framework/CSliderElement.h"
#include "ui/framework/Orders.h"
#include "ui/framework/RecipeDialogType.h"
#include "ui/framework/RecipeType.h"

class Avatar;
class BaseTools;
class Button;
class HttpRequest;
class Ingredient;
class InputField;
class MouseOver;
class Recipe;
class Slider;
class Theme;
struct Lookup;
enum class Gender : int;
enum class IngredientCat : int;
enum class Tutorials : int;

// The base of every screen component. This header stays light on purpose: it names only the engine's
// component base and small records. The screens derive from it; the shared dialogs, tooltips and recipe
// dialogs live here. The model reaches the few statics it writes through ScreenHooks (core/ScreenHooks.h).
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
    // Puts the statics above, the game code and the pause handling's last state back to their
    // process-start values, and forgets a recipe edit left open by a screen that went without its
    // teardown hooks (tests).
    static void ResetStatics();

    // The scene object "Canvas", found when the component starts; dialogs and panels live below it.
    NodeRef Canvas;
    // The head-up figures "AvatarMale" and "AvatarFemale" below Canvas, found at their first drawing.
    NodeRef HudAvatarMale;
    NodeRef HudAvatarFemale;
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
    // The recipe editor's finish callback and mode, set by every build of the editor.
    std::function<void(bool, std::shared_ptr<Recipe>)> FinishAction;
    bool IsEdit = false;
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

    // --- the recipe dialogs (UiBaseRecipe*.cpp) ---
    // What the recipe dialogs hand back: a chosen recipe (none when the player left), whether a recipe
    // was finished, a picked ingredient, a theme, a sort order, a dish picture.
    using RecipeCallback = std::function<void(std::shared_ptr<Recipe>)>;
    using FinishCallback = std::function<void(bool, std::shared_ptr<Recipe>)>;
    using IngredientCallback = std::function<void(std::shared_ptr<Ingredient>)>;
    using ThemeCallback = std::function<void(Themes)>;
    using OrderCallback = std::function<void(Orders)>;
    using PictureCallback = std::function<void(const std::string&, SpritePtr)>;

    // The three pages of a recipe's side panel (UiBaseRecipePanels.cpp). Each gives `button` (may be
    // absent) the selected look, activates `page` and writes its values; the caller hides the others.
    // The sales page of a new recipe hides the price, sales and turnover. The stats page makes the
    // recipe's ingredients share the pairing lists of the owned ingredients of their type (a change of
    // the model the combination value relies on); `upperTooltips` raises its tooltips by 120.
    void ShowRecipeSales(Ref<Button> button, NodeRef page, const std::shared_ptr<Recipe>& recipe,
                         Ref<InputField> nameInput, bool isNewRecipe);
    void ShowRecipeStats(Ref<Button> button, NodeRef page, const std::shared_ptr<Recipe>& recipe,
                         bool upperTooltips);
    void ShowRecipeIngredients(Ref<Button> button, NodeRef page, const std::shared_ptr<Recipe>& recipe);

    // The ingredient picker "DialogAddIngredients" on one category of the owned ingredients
    // (UiBaseIngredientPicker.cpp). Editing: `recipe` and `result` given; every Add hands `result` a new
    // copy of the row's ingredient with one portion, and the picker closes once the recipe is full.
    // Browsing: both absent, and the rows have no Add button.
    void ShowAddIngredientDialog(IngredientCat category, std::shared_ptr<Recipe> recipe,
                                 IngredientCallback result);

    // The recipe list "DialogRecipes" (UiBaseRecipeList.cpp): the player's recipes filtered by `type`
    // and ShownTheme, sorted by ShownOrder, with the side panel of the shown recipe (`current`, or the
    // first recipe). `select` gets the chosen recipe, or none when the player leaves with Back; with
    // `closeAfterSelect` a choice closes the list. In mode Restaurants every row can be edited.
    void ShowRecipes(std::shared_ptr<Recipe> current, const std::string& header, RecipeDialogType type,
                     RecipeCallback select, bool closeAfterSelect);
    // The theme picker "DialogSelectTheme" over the player's research themes, with an "All" row first
    // when `withAll`; Back gives no result.
    void ShowSelectThemeDialog(ThemeCallback result, bool withAll);
    // One theme row of a theme picker: a click hands `result` the theme's type and hides `dialog`.
    void AddTheme(const std::shared_ptr<Theme>& theme, NodeRef container, NodeRef dialog,
                  ThemeCallback result);
    // The sort-order picker "DialogSelectOrder"; Back gives no result.
    void ShowOrderDialog(OrderCallback result);
    void AddOrder(Orders order, NodeRef container, NodeRef dialog, OrderCallback result);

    // The recipe information dialog "DialogRecipeInfo" (UiBaseRecipeInfo.cpp). Without `areaName` it
    // shows `count` restaurants and the recipe's figures over the owned restaurants' menus (the mean
    // price of its menu entries, or its own price when no menu serves it); with one, the recipe's own
    // figures in that area (`areaName` plain, as the area holds it: the dialog shows it as typed). Each
    // button closes the dialog, then runs its action when given: "BtnRetry" (shown only with `retry`),
    // "BtnSave" `deleteAction`, "BtnBack" `close`.
    void ShowRecipeInfo(std::shared_ptr<Recipe> recipe, int32_t count, const std::string& areaName,
                        Action retry, Action deleteAction, Action close);
    // Deletes a recipe after the player confirms: from every menu, the player's recipes and the
    // research slots; refused with a toast while the player has 3 recipes or fewer. `finish` runs after
    // a deletion.
    void DeleteRecipe(std::shared_ptr<Recipe> recipe, Action finish);

    // The recipe editor "DialogNewRecipe" (UiBaseRecipeEditor.cpp): opens it on `recipe` (a new one when
    // absent), its name field holding the recipe's name (empty for a new one). `finish` gets (false,
    // recipe) when the player leaves with Back and (true, recipe) once the recipe is finished; `edit`
    // marks an existing recipe, which the editor changes in place.
    void ShowNewRecipeDialog(std::shared_ptr<Recipe> recipe, FinishCallback finish, bool edit);
    // Binds the three amount-step buttons of the editor and marks the current step.
    void SetIngredientCountButtons(NodeRef dialog);
    // Rebuilds the editor's ingredient rows with their Remove, Less and More buttons.
    void ListIngredients(const std::shared_ptr<Recipe>& recipe, NodeRef container, FinishCallback finish,
                         bool edit);
    // The picture picker "DialogFoodImages" over App::FoodImages; a click hands `selected` the name and
    // its picture and closes the picker.
    void ShowFoodImages(PictureCallback selected);
    // The editor's help text as an OK info.
    void ShowRecipeInfoDialog();
    // Both research tracks of `recipe` back to level 0, to be set up again by the next research tick;
    // whether they run and their targets stay.
    static void RemoveResearchLevels(Recipe& recipe);

    // The theme choice of a finished recipe (UiBaseRecipeThemes.cpp): the main theme among all
    // fourteen (only those the dish fits can be chosen), then, with the secondary-theme upgrade, the
    // secondary one. The last choice adds a new recipe to the player's recipes before it calls
    // `finish`, or ends an edit (FinishEditing).
    void ShowThemesDialog(std::shared_ptr<Recipe> recipe, FinishCallback finish, bool edit);
    void ShowSecondaryThemeDialog(std::shared_ptr<Recipe> recipe, FinishCallback finish, bool edit);
    // Closes the editor, the list and both theme choices, calls `finish` with (true, recipe) and says so.
    void FinishEditing(FinishCallback finish, std::shared_ptr<Recipe> recipe);

    // The names the recipe dialogs look up below Canvas, for the scene lint.
    static std::vector<::Lookup> RecipeDialogLookups();

    // The resume routine: asks the server for its time and catches up the time away by it that no frame
    // ran (a minimised window keeps the game running), or by the device clock when the server cannot be
    // asked.
    Routine UpdateServerTime();
    // Catches up `time` seconds away; 0 means "unknown", and then the device time since the last pause
    // (when one was recorded) is used, less the seconds the frames ran live since it was recorded. When
    // they cover the whole time away, nothing is caught up and the closing times are up to date.
    static void PrepareOfflineCalc(int64_t time);

    // --- online saves (UiBaseOnline.cpp) ---
    // The game code, sent first by every request to the online-save and points servers; set once at
    // start from the configuration.
    static inline std::string GameCode;
    // Starts an online request on this component. The player's own saves and loads (SaveOnline,
    // LoadOnline) go at most once in 30 s, else a toast says how long to wait; the automatic ones
    // (AutoSaveOnline, InitialLoadOnline) always go and leave that wait alone.
    void ServerAction(ServerActions type);
    // The upload of the running game ("insertsave.php") for `action` (SaveOnline or AutoSaveOnline);
    // the caller starts it on its own component. Only the player's own upload shows the reply.
    Routine SaveToServer(ServerActions action);
    // The download of the online save ("getsave.php") for `action`, which replaces the running game:
    // always for the player's own load (LoadOnline), at start-up (InitialLoadOnline) only when it holds
    // more active play time than the running one. A save that does not load whole is refused.
    Routine LoadFromServer(ServerActions action);
    // After an online request of this screen: true when it failed (no reply, or an error status). The
    // library's or the server's own error text then goes to the log, and the player reads a toast of
    // `toastPrefix` followed by what happened in plain words, naming `server` (as in "the save server").
    bool ReportFailure(const HttpRequest& request, const std::string& toastPrefix,
                       const std::string& server = "the save server");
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
    // A screen that started an edit from the recipe list and goes away with its scene (the editor
    // with it) ends the edit as its Back button would.
    void OnDestroy() override;

private:
    static void DestroyObject(const NodeRef& node);
    // Builds the recipe editor; `opening` fills the name field, a rebuild after a change of the dish
    // leaves what the player typed there.
    void BuildRecipeEditor(std::shared_ptr<Recipe> recipe, FinishCallback finish, bool edit, bool opening);
    // The application state the pause handling last acted on; the engine starts unpaused.
    static inline bool handledPaused_ = false;
    // Forgets the recipe edit begun from the recipe list, as if none had begun (UiBaseRecipeList.cpp).
    static void ForgetRecipeEdit();
};
