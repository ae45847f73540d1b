/*
 * Converts ingredients to their names and back. The switch in ToString is the one source of the
 * spellings: the first TryParse call runs every value of AllIngredients through it, lowers the
 * results with LowerAscii and keeps them as the keys of a table that lasts for the rest of the
 * process. Each TryParse call then trims its text, lowers it the same way and does a single hash
 * lookup. Keys and searched text must go through the same lowering, or they would no longer meet.
 */
#include "model/cooking/Ingredients.h"

#include <string_view>
#include <unordered_map>

// The text returned here is also what TryParse accepts, so changing a string changes which names
// can be read as well as which are written. There is no default case, which lets a compiler with
// switch warnings enabled point out a member that has no name yet.
std::string ToString(Ingredients value) {
    switch (value) {
        case Ingredients::Apple:
            return "Apple";
        case Ingredients::Avocado:
            return "Avocado";
        case Ingredients::Banana:
            return "Banana";
        case Ingredients::Berberis:
            return "Berberis";
        case Ingredients::Blackthorn:
            return "Blackthorn";
        case Ingredients::Blueberries:
            return "Blueberries";
        case Ingredients::Cherry:
            return "Cherry";
        case Ingredients::Coconut:
            return "Coconut";
        case Ingredients::GrapesGreen:
            return "GrapesGreen";
        case Ingredients::GrapesRed:
            return "GrapesRed";
        case Ingredients::Kiwi:
            return "Kiwi";
        case Ingredients::Lemon:
            return "Lemon";
        case Ingredients::Lime:
            return "Lime";
        case Ingredients::Mango:
            return "Mango";
        case Ingredients::Melon:
            return "Melon";
        case Ingredients::Orange:
            return "Orange";
        case Ingredients::Papaya:
            return "Papaya";
        case Ingredients::Peach:
            return "Peach";
        case Ingredients::Pear:
            return "Pear";
        case Ingredients::Pineapple:
            return "Pineapple";
        case Ingredients::Plums:
            return "Plums";
        case Ingredients::Pomegranate:
            return "Pomegranate";
        case Ingredients::Strawberry:
            return "Strawberry";
        case Ingredients::Gooseberry:
            return "Gooseberry";
        case Ingredients::Watermelon:
            return "Watermelon";
        case Ingredients::Algae:
            return "Algae";
        case Ingredients::Asparagus:
            return "Asparagus";
        case Ingredients::Beans:
            return "Beans";
        case Ingredients::Beet:
            return "Beet";
        case Ingredients::BellPepper:
            return "BellPepper";
        case Ingredients::Broccoli:
            return "Broccoli";
        case Ingredients::Cabbage:
            return "Cabbage";
        case Ingredients::Carrot:
            return "Carrot";
        case Ingredients::Clover:
            return "Clover";
        case Ingredients::Coffee:
            return "Coffee";
        case Ingredients::Corn:
            return "Corn";
        case Ingredients::Cucumber:
            return "Cucumber";
        case Ingredients::Eggplant:
            return "Eggplant";
        case Ingredients::Garlic:
            return "Garlic";
        case Ingredients::GreenOnion:
            return "GreenOnion";
        case Ingredients::Mandragora:
            return "Mandragora";
        case Ingredients::Mushroom:
            return "Mushroom";
        case Ingredients::Nori:
            return "Nori";
        case Ingredients::Onion:
            return "Onion";
        case Ingredients::Peas:
            return "Peas";
        case Ingredients::Potato:
            return "Potato";
        case Ingredients::Pumpkin:
            return "Pumpkin";
        case Ingredients::Salad:
            return "Salad";
        case Ingredients::Tomato:
            return "Tomato";
        case Ingredients::Zucchini:
            return "Zucchini";
        case Ingredients::Cocoa:
            return "Cocoa";
        case Ingredients::Celery:
            return "Celery";
        // The member's own spelling is the lookup key too: text with "Raddish" is found, while
        // "Radish" with one d gives false.
        case Ingredients::Raddish:
            return "Raddish";
        case Ingredients::Hop:
            return "Hop";
        case Ingredients::Beef:
            return "Beef";
        case Ingredients::Bones:
            return "Bones";
        case Ingredients::Carp:
            return "Carp";
        case Ingredients::Caviar:
            return "Caviar";
        case Ingredients::Chicken:
            return "Chicken";
        case Ingredients::Duck:
            return "Duck";
        case Ingredients::Eel:
            return "Eel";
        case Ingredients::Eye:
            return "Eye";
        case Ingredients::FishBone:
            return "FishBone";
        case Ingredients::FuguFish:
            return "FuguFish";
        case Ingredients::Jerky:
            return "Jerky";
        case Ingredients::Lamb:
            return "Lamb";
        case Ingredients::Lobster:
            return "Lobster";
        // IngredientCat has a value with this same name. The two never mix, because the type of
        // the out argument selects which TryParse overload reads the text.
        case Ingredients::Meat:
            return "Meat";
        case Ingredients::Octopus:
            return "Octopus";
        case Ingredients::Oysters:
            return "Oysters";
        case Ingredients::Piranha:
            return "Piranha";
        case Ingredients::Pork:
            return "Pork";
        case Ingredients::Salmon:
            return "Salmon";
        case Ingredients::Sausage:
            return "Sausage";
        case Ingredients::Shrimp:
            return "Shrimp";
        case Ingredients::Tuna:
            return "Tuna";
        case Ingredients::Turkey:
            return "Turkey";
        case Ingredients::Makarel:
            return "Makarel";
        case Ingredients::Anise:
            return "Anise";
        case Ingredients::Basil:
            return "Basil";
        case Ingredients::Cardamon:
            return "Cardamon";
        case Ingredients::Cinnamon:
            return "Cinnamon";
        case Ingredients::Coriander:
            return "Coriander";
        case Ingredients::Curcuma:
            return "Curcuma";
        case Ingredients::Dill:
            return "Dill";
        case Ingredients::Ginger:
            return "Ginger";
        case Ingredients::Lemongrass:
            return "Lemongrass";
        case Ingredients::Nutmeg:
            return "Nutmeg";
        case Ingredients::Paprika:
            return "Paprika";
        case Ingredients::Pepper:
            return "Pepper";
        case Ingredients::RedPepper:
            return "RedPepper";
        case Ingredients::Saffron:
            return "Saffron";
        case Ingredients::Salt:
            return "Salt";
        case Ingredients::Sugar:
            return "Sugar";
        case Ingredients::TonkaBean:
            return "TonkaBean";
        case Ingredients::Vanilla:
            return "Vanilla";
        case Ingredients::Wasabi:
            return "Wasabi";
        case Ingredients::Butter:
            return "Butter";
        case Ingredients::Cheese:
            return "Cheese";
        case Ingredients::Cream:
            return "Cream";
        case Ingredients::Egg:
            return "Egg";
        case Ingredients::Flour:
            return "Flour";
        case Ingredients::Honey:
            return "Honey";
        case Ingredients::Ice:
            return "Ice";
        case Ingredients::Milk:
            return "Milk";
        case Ingredients::Nuts:
            return "Nuts";
        case Ingredients::Oil:
            return "Oil";
        case Ingredients::Rice:
            return "Rice";
        case Ingredients::Tea:
            return "Tea";
        case Ingredients::Water:
            return "Water";
        case Ingredients::Wheat:
            return "Wheat";
        case Ingredients::Yeast:
            return "Yeast";
        case Ingredients::Vinegar:
            return "Vinegar";
        case Ingredients::Mayonnaise:
            return "Mayonnaise";
        case Ingredients::BakingPowder:
            return "BakingPowder";
        case Ingredients::CoconutMilk:
            return "CoconutMilk";
        case Ingredients::Yogurt:
            return "Yogurt";
        case Ingredients::Malt:
            return "Malt";
    }
    // A number outside the enum ends here, and so would a member without a case above. If such a
    // member stood in AllIngredients, its table key would be the empty string and TryParse would
    // then match blank text to it.
    return "";
}

namespace {

// `text` with ASCII letters in lower case.
std::string LowerAscii(std::string_view text) {
    // A copy is needed because the view cannot be written through, and the table is searched with
    // a std::string key.
    std::string lower(text);
    // Only the bytes A to Z change, whatever the locale: 'Q' is 81, and 81 - 65 + 97 gives 113,
    // which is 'q'. Digits, blanks and the bytes of UTF-8 letters outside ASCII pass through as
    // they are.
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

}  // namespace

// Returns true and writes `out` only when a name matches. For example, " bellPEPPER\t" is trimmed
// to "bellPEPPER", lowered to "bellpepper" and found as BellPepper, while "bell pepper" keeps its
// inner space and gives false.
bool TryParse(const std::string& name, Ingredients& out) {
    // TextTable::MatchName's rule through a table made once: the catalogue and the pairing table name
    // some 350 ingredients each time they are read. The first member of a name counts.
    static const std::unordered_map<std::string, Ingredients> byName = [] {
        // This body runs once, on the first call; threads that arrive meanwhile wait for it to
        // finish. Afterwards the table is const and is only read.
        std::unordered_map<std::string, Ingredients> names;
        // emplace leaves an existing key alone, which is what makes the first member win when two
        // names are equal once lowered. Assigning through operator[] would let the last one win.
        for (Ingredients value : AllIngredients)
            names.emplace(LowerAscii(ToString(value)), value);
        return names;
    }();
    // The view shares the characters of `name`, so trimming moves its two ends without copying or
    // changing the caller's string.
    std::string_view wanted = name;
    // The emptiness test must come first, since front() and back() are undefined on an empty view.
    // Text made only of blanks is used up here, and the second loop then has nothing to do.
    while (!wanted.empty() && (wanted.front() == ' ' || wanted.front() == '\t'))
        wanted.remove_prefix(1);
    // Only spaces and tabs are dropped. A carriage return or line feed left at the end stays part
    // of the name and makes the lookup fail.
    while (!wanted.empty() && (wanted.back() == ' ' || wanted.back() == '\t'))
        wanted.remove_suffix(1);
    // Lowering comes after trimming, so only the characters that take part in the comparison are
    // copied.
    const auto found = byName.find(LowerAscii(wanted));
    // Leaving before the assignment keeps whatever value the caller had put in `out`, so a default
    // set beforehand survives an unknown name.
    if (found == byName.end()) return false;
    out = found->second;
    return true;
}
