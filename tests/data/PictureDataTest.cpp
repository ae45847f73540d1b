// The shipped pictures: every picture the game loads by path is found by the engine's own resource
// lookup, and data/Images holds exactly the pictures its table (pictures.tsv) lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/App.h"
#include "core/GameState.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Themes.h"
#include "model/progression/Achievement.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedGame.h"

namespace {

namespace fs = std::filesystem;

// Folds names for the letter-case comparison. The lambda takes unsigned char because std::tolower
// is undefined for negative values, which a plain char can hold for bytes above 127.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Reads in binary mode so that no platform alters line endings and pictures compare byte for byte.
// A file that can't be opened yields an empty string rather than an error, so callers either check
// for the file first or search the result for text it must contain.
std::string FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// One data line of pictures.tsv; the line number counts from one and serves only to point failure
// messages at the right place.
struct TableRow {
    int line;
    std::string path;     // resource path, "Images/..."
    std::string picture;  // code points, "shape:KIND" or "same:PATH"
};

std::vector<TableRow> ReadTable() {
    std::ifstream table(Paths::ResourceDir() + "/Images/pictures.tsv");
    EXPECT_TRUE(table) << "data/Images/pictures.tsv is missing";
    std::vector<TableRow> rows;
    std::string line;
    for (int number = 1; std::getline(table, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream cells(line);
        TableRow row{number, "", ""};
        std::getline(cells, row.path, '\t');
        // A line without a tab leaves this cell empty, which is then treated like any picture that
        // is not a declared copy.
        std::getline(cells, row.picture, '\t');
        rows.push_back(row);
    }
    return rows;
}

// The sprite at `path` through the engine's lookup, decoded; a failure names the path.
void ExpectPicture(const std::string& path, int size = 128) {
    // A fatal assertion in a helper leaves only the helper, so a missing picture is reported and
    // the calling test goes on to the next path.
    SpritePtr sprite = Resources::LoadSprite(path);
    ASSERT_TRUE(sprite) << path << " is not found";
    EXPECT_FALSE(sprite->Pixels().empty()) << path << " does not decode";
    // Size 0 means any shape; otherwise the picture must be a square of exactly that many pixels.
    if (size > 0) {
        EXPECT_EQ(sprite->Width(), size) << path;
        EXPECT_EQ(sprite->Height(), size) << path;
    }
}

// Pictures read from the data folder itself, with an empty cache; no resource is logged as missing.
class PictureData : public testing::Test {
protected:
    void SetUp() override { Resources::Install(nullptr); }
    void TearDown() override {
        // Runs after the test body, so a lookup that logged a missing resource fails the test even
        // where the body did not check its result.
        for (const std::string& line : log.lines)
            EXPECT_EQ(line.find("Resource "), std::string::npos) << line;
        // Drops what this test loaded, so the next one reads from the folder again.
        Resources::Install(nullptr);
        Ingredient::All.clear();
    }
    // As a member it is constructed before SetUp and outlives TearDown, so it captures the log for
    // the whole test.
    LogCapture log;
};

}  // namespace

TEST_F(PictureData, EveryDishPictureIsThereAndEveryDishOfTheCodeUsesOneOfThem) {
    ScopedGame game;
    auto state = std::make_shared<GameState>();
    App::Init(state, 0);
    // The exact count keeps the loop below from passing on an empty or shortened list; it has to
    // change along with the dish pictures.
    ASSERT_EQ(App::FoodImages.size(), 72u);
    for (const std::string& name : App::FoodImages)
        ExpectPicture("Images/Food/Dishes/" + name);

    // The starting recipes and the rivals' dishes take their pictures from the same list.
    const std::set<std::string> offered(App::FoodImages.begin(), App::FoodImages.end());
    std::vector<std::shared_ptr<Recipe>> dishes = Recipe::Initial();
    for (const auto& cook : Staff::Initial()) {
        // Not every cook has to bring a dish; those without one are passed over.
        if (cook->CpuBattleRecipe) dishes.push_back(cook->CpuBattleRecipe);
    }
    // A lower bound only, so that the comparison with the offered pictures can't pass for want of
    // dishes.
    EXPECT_GE(dishes.size(), 20u);
    for (const auto& dish : dishes)
        EXPECT_EQ(offered.count(dish->Image), 1u) << dish->Name << ": " << dish->Image;
}

TEST_F(PictureData, EveryIngredientOfTheCatalogueHasItsPictureInTheFolderOfItsCategory) {
    Ingredient::InitAll(20, 20);
    ASSERT_EQ(Ingredient::All.size(), 118u);
    for (const auto& ingredient : Ingredient::All) {
        ExpectPicture(ingredient->ImagePath());
        // Besides the path, the ingredient's own accessor must deliver a sprite.
        EXPECT_TRUE(ingredient->SpriteImage()) << ingredient->Name;
    }
}

TEST_F(PictureData, EveryThemeFairyAchievementAndInterfacePictureIsThere) {
    // The themes' pictures by type; "egg" and "Meat/chicken" are found by the letter-case rule.
    const std::map<Themes, std::string> themePictures = {
        {Themes::None, "Images/Food/Dinnerware/vat"},
        {Themes::Drink, "Images/Food/Dishes/drink_03"},
        {Themes::Egg, "Images/Food/Ingredients/egg"},
        {Themes::Curry, "Images/Food/Dishes/dish_26"},
        {Themes::Flour, "Images/Food/Ingredients/Flour"},
        {Themes::Rice, "Images/Food/Ingredients/Rice"},
        {Themes::Spicy, "Images/Food/Ingredients/Veggies/RedPepper"},
        {Themes::Fish, "Images/Food/Ingredients/Meat/Makarel"},
        {Themes::Poultry, "Images/Food/Ingredients/Meat/chicken"},
        {Themes::Meat, "Images/Food/Ingredients/Meat/Meat"},
        {Themes::Fruit, "Images/Food/Dishes/dish_27"},
        {Themes::Dessert, "Images/Food/Dishes/dish_02"},
        {Themes::Vegetarian, "Images/Food/Ingredients/vegetarian"},
        {Themes::Vegan, "Images/Food/Ingredients/vegan"},
    };
    // Map keys are unique, so a theme added to AllThemes without a picture here fails on the
    // count.
    ASSERT_EQ(themePictures.size(), AllThemes.size());
    for (const auto& [theme, path] : themePictures)
        ExpectPicture(path);

    // Each fairy in its three tiers (from tiers 0, 2 and 4), as the fairy itself names its picture.
    std::set<std::string> fairyPictures;
    for (FairyType type : AllFairyType) {
        Fairy fairy;
        fairy.Type = type;
        // One value from each tier is enough; the same fairy is reused and only its evolution
        // changes.
        for (double evolution : {0.0, 2.0, 4.0}) {
            fairy.Evolution = evolution;
            SpritePtr sprite = fairy.ImageSprite();
            ASSERT_TRUE(sprite) << fairy.ImagePath() << " is not found";
            // The sprite must carry the very path the fairy asked for, so a picture found under
            // another name does not pass.
            EXPECT_EQ(sprite->Name(), fairy.ImagePath());
            ExpectPicture(sprite->Name());
            fairyPictures.insert(sprite->Name());
        }
    }
    // Ten kinds with three tiers each give 30 names; two that shared a picture would fall together
    // in the set and lower the count.
    EXPECT_EQ(fairyPictures.size(), 30u) << "every kind and tier has a picture of its own";

    for (Achievements type : AllAchievements) {
        Achievement achievement;
        achievement.Type = type;
        // Type is set before Init, and both picture paths are read only after it.
        achievement.Init();
        ExpectPicture(achievement.SpriteNotReachedPath);
        ExpectPicture(achievement.SpriteReachedPath);
    }

    // The sprites the screens load by name: currencies, items and the buttons' looks.
    for (const char* path :
         {"Images/Ui/music", "Images/Ui/music_off", "Images/Ui/quest_normal", "Images/Ui/quest_shiny",
          "Images/Ui/cooking_medal", "Images/Ui/fairy_dust", "Images/Ui/fairy_token", "Images/Ui/lucky",
          "Images/Ui/package", "Images/Ui/research_potion", "Images/Ui/training_potion", "Images/Ui/instant",
          "Images/Money/Coins_4", "Images/Money/CoinBag1", "Images/Money/CoinBag2", "Images/Ui/btn_quad",
          "Images/Ui/btn_quad_selected"})
        ExpectPicture(path);
    for (const char* path : {"Images/Ui/main_tab", "Images/Ui/main_tab_selected", "Images/Ui/Plank_04",
                             "Images/Ui/Plank_04_selected"})
        ExpectPicture(path, 0);  // stretched over their buttons, so of a button's shape
}

TEST_F(PictureData, EveryAvatarLayerOfBothFiguresIsThere) {
    // A set, so two layers that resolve to the same name count once and show up in the total
    // below.
    std::set<std::string> paths;
    for (Gender sex : {Gender::Female, Gender::Male}) {
        Avatar avatar;
        avatar.Sex = sex;
        // The hair picture depends on style and colour together, so each pair is visited; the
        // other layers vary with a single field.
        for (int hair = 0; hair < avatar.MaxHair.ToInt(); ++hair) {
            for (int colour = 0; colour < avatar.MaxHairColor.ToInt(); ++colour) {
                avatar.Hair = hair;
                avatar.HairColor = colour;
                paths.insert(avatar.ImageHair());
            }
        }
        // The field itself is the loop counter, so the avatar always names the picture of the
        // current value.
        for (avatar.Face = 0; avatar.Face < avatar.MaxFace.ToInt(); ++avatar.Face)
            paths.insert(avatar.ImageFace());
        for (avatar.Top = 0; avatar.Top < avatar.MaxTop.ToInt(); ++avatar.Top) {
            // One top brings two layers, the garment and its arm, which is why its count appears
            // twice in the total.
            paths.insert(avatar.ImageTop());
            paths.insert(avatar.ImageTopArm());
        }
        for (avatar.Bottom = 0; avatar.Bottom < avatar.MaxBottom.ToInt(); ++avatar.Bottom)
            paths.insert(avatar.ImageBottom());
        for (avatar.SocksGlasses = 0; avatar.SocksGlasses < avatar.MaxSocksGlasses.ToInt();
             ++avatar.SocksGlasses)
            paths.insert(avatar.ImageSocksGlasses());
        for (avatar.Shoes = 0; avatar.Shoes < avatar.MaxShoes.ToInt(); ++avatar.Shoes)
            paths.insert(avatar.ImageShoes());
    }
    // The terms follow the loops: hair, face, top, top arm, bottom, socks or glasses, shoes. That
    // makes 163 for a figure and 326 for both, reached only if the two figures share no picture
    // name. Raising one of the avatar's maximums means changing its term here as well as adding
    // the pictures.
    EXPECT_EQ(paths.size(), 2u * (100 + 10 + 11 + 11 + 11 + 10 + 10));
    for (const std::string& name : paths) {
        SpritePtr texture = Resources::LoadTexture("Images/Avatar/" + name);
        ASSERT_TRUE(texture) << name;
        EXPECT_EQ(texture->Width(), 128) << name << ": every layer covers the same figure";
        EXPECT_EQ(texture->Height(), 128) << name;
    }
}

// Checks both directions: each row must have its file, then each file must have its row. The rows
// come first because they fill the set that the walk through the folder is compared with.
TEST_F(PictureData, TheTableListsExactlyThePicturesOfTheFolderAndNoTwoLookAlike) {
    const fs::path images = fs::path(Paths::ResourceDir()) / "Images";
    std::vector<TableRow> rows = ReadTable();
    ASSERT_GE(rows.size(), 600u);
    std::set<std::string> listed;
    // Keyed by the whole content of a file, with the first path that had it as the value, so
    // identical pictures collide whatever their names.
    std::map<std::string, std::string> pathOfBytes;
    for (const TableRow& row : rows) {
        const std::string where = "pictures.tsv line " + std::to_string(row.line) + " (" + row.path + ")";
        EXPECT_TRUE(listed.insert(row.path).second) << where << ": listed twice";
        // Row paths begin with "Images/" and have no extension, so they are joined to the folder
        // above Images and given ".png".
        const fs::path file = images.parent_path() / (row.path + ".png");
        // Stops here because FileBytes would return an empty string for a missing file and confuse
        // the comparisons below.
        ASSERT_TRUE(fs::is_regular_file(file)) << where << ": no file " << file;
        ExpectPicture(row.path, 0);
        // Searching backwards from position 0 tests for a prefix. The five characters of "same:"
        // are then cut off, so "same:Images/Ui/music" is compared with Images/Ui/music.png.
        if (row.picture.rfind("same:", 0) == 0) {
            EXPECT_EQ(FileBytes(file), FileBytes(images.parent_path() / (row.picture.substr(5) + ".png")))
                << where << " is a copy";
            // A declared copy stays out of the content map; it would otherwise be reported as a
            // duplicate of its source.
            continue;
        }
        // emplace keeps an existing entry, so on a collision `other` is the earlier row and the
        // message names both.
        auto [other, added] = pathOfBytes.emplace(FileBytes(file), row.path);
        EXPECT_TRUE(added) << where << " is the same picture as " << other->second;
    }

    std::map<std::string, std::string> lowerCase;
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(images)) {
        // The table and the license text lie in the same folder and are not pictures.
        if (entry.path().extension() != ".png") continue;
        ++files;
        // Brings a file into the form the table uses: relative to the folder above Images, without
        // extension and with forward slashes on every platform, so that music.png in Ui becomes
        // "Images/Ui/music".
        std::string path =
            fs::relative(entry.path(), images.parent_path()).replace_extension().generic_string();
        EXPECT_EQ(listed.count(path), 1u) << path << ".png is not in pictures.tsv";
        // Two names that differ only in letter case would make the lookup's choice a guess.
        auto [other, added] = lowerCase.emplace(Lower(path), path);
        EXPECT_TRUE(added) << path << " and " << other->second << " differ only in letter case";
    }
    // The number of files is compared with the rows, not with the set of paths, so a row listed
    // twice upsets this count too.
    EXPECT_EQ(files, rows.size());
}

TEST_F(PictureData, TheCreditsNameTheEmojiFontAndItsLicenseWhichLiesBesideThePictures) {
    std::optional<std::string> credits = Resources::LoadText("Text/credits");
    ASSERT_TRUE(credits);
    EXPECT_EQ(credits->rfind("\n<b>Idea, Development</b>\n", 0), 0u) << "opened by a blank line";
    for (const char* heading : {"Art", "Story", "Special thanks to the players",
                                "The music used in this game", "The font used in this game"}) {
        // The pattern demands a blank line before each heading and nothing else on the heading's
        // own line.
        EXPECT_NE(credits->find(std::string("\n\n<b>") + heading + "</b>\n"), std::string::npos) << heading;
    }
    EXPECT_NE(
        credits->find("And everyone who plays the game, gives me feedback and recommends it to friends\n"),
        std::string::npos);
    // Cutting the text at the font heading makes sure the names below stand in that section or
    // after it, not somewhere earlier in the credits.
    const std::string fonts = credits->substr(credits->find("<b>The font used in this game</b>"));
    EXPECT_NE(fonts.find("Noto Color Emoji"), std::string::npos);
    EXPECT_NE(fonts.find("SIL Open Font License 1.1"), std::string::npos);
    EXPECT_NE(fonts.find("DejaVu Sans"), std::string::npos);

    // If the license file were missing, the text would be empty and each of the searches below
    // would fail.
    std::string license = FileBytes(fs::path(Paths::ResourceDir()) / "Images" / "LICENSE-emoji.txt");
    EXPECT_NE(license.find("Noto Color Emoji: Copyright"), std::string::npos);
    EXPECT_NE(license.find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
    EXPECT_NE(license.find("DISCLAIMER"), std::string::npos) << "the whole license";
}
