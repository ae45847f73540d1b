/*
 * Checks the seven part indices of an avatar: how they are saved, stepped through, clamped,
 * randomized and turned into picture names. Loading keeps raw values; CheckValues, Next and Prev
 * bring them back into range. Next and Prev report a wrap but do not perform it, so the caller
 * follows up with SetMin or SetMax.
 */
#include "model/progression/Avatar.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "tests/model/progression/RecordText.h"
#include "tests/support/FakeRandom.h"

namespace {

TEST(AvatarTest, RecordKeepsItsOwnOrderAndReadsWithoutClamping) {
    Avatar avatar;
    EXPECT_EQ(RecordBody(avatar.Serialize()), "0;0;0;0;0;0;0;");
    avatar.Hair = 1;
    avatar.Face = 2;
    avatar.Top = 3;
    avatar.Bottom = 4;
    avatar.SocksGlasses = 5;
    avatar.Shoes = 6;
    avatar.HairColor = 7;
    avatar.Sex = Gender::Female;  // not saved
    std::string record = avatar.Serialize();
    // The distinct values pin the record order: Hair, Face, Top, Bottom, SocksGlasses, Shoes,
    // HairColor. It differs from the order in which Randomize draws, so neither can be derived
    // from the other.
    EXPECT_EQ(RecordBody(record), "1;2;3;4;5;6;7;");

    Avatar read(record);
    EXPECT_EQ(read.Hair, 1);
    EXPECT_EQ(read.Face, 2);
    EXPECT_EQ(read.Top, 3);
    EXPECT_EQ(read.Bottom, 4);
    EXPECT_EQ(read.SocksGlasses, 5);
    EXPECT_EQ(read.Shoes, 6);
    EXPECT_EQ(read.HairColor, 7);
    // The sex is absent from the record, so a loaded avatar starts as Male and its owner has to
    // set the sex again.
    EXPECT_EQ(read.Sex, Gender::Male);
    EXPECT_EQ(read.Serialize(), record);

    // A short record is accepted, with the colour index left at 0. Out-of-range values stay until
    // CheckValues clamps them: 15 becomes 9, the last of ten, and -2 becomes 0. Top keeps 10 after
    // the clamp.
    Avatar wild(RecordOf("15;-2;11;"));
    EXPECT_EQ(wild.Hair, 15);
    EXPECT_EQ(wild.Face, -2);
    wild.CheckValues();
    EXPECT_EQ(wild.Hair, 9);
    EXPECT_EQ(wild.Face, 0);
    EXPECT_EQ(wild.Top, 10);  // top and bottom have eleven options
    EXPECT_EQ(wild.ImageHair(), "Male/Hair_front10_1");
    EXPECT_EQ(wild.ImageFace(), "Male/face1");
}

// Character selection steps a part on and, when Next reports the wrap, sets its first option (and back
// with Prev and SetMax): each part goes round exactly its own number of options.
TEST(AvatarTest, EveryPartGoesRoundItsOwnOptionsAsCharacterSelectionStepsIt) {
    struct Case {
        PartType type;
        int32_t options;
    };
    const Case cases[] = {
        {PartType::Hair, 10},  {PartType::HairColor, 10},    {PartType::Top, 11},  {PartType::Bottom, 11},
        {PartType::Shoes, 10}, {PartType::SocksGlasses, 10}, {PartType::Face, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        Avatar avatar;
        auto index = [&] {
            switch (c.type) {
                case PartType::Hair:
                    return avatar.Hair;
                case PartType::HairColor:
                    return avatar.HairColor;
                case PartType::Top:
                    return avatar.Top;
                case PartType::Bottom:
                    return avatar.Bottom;
                case PartType::Shoes:
                    return avatar.Shoes;
                case PartType::SocksGlasses:
                    return avatar.SocksGlasses;
                case PartType::Face:
                    return avatar.Face;
            }
            // Reached only for a part type without a case; -1 matches none of the expected
            // indices, so such a type fails the test.
            return -1;
        };
        // With ten options, steps 1 to 9 move the index to 1 to 9. The tenth Next finds 9, leaves
        // it and returns true, and SetMin puts it at 0, which is 10 % 10.
        for (int32_t step = 1; step <= c.options; ++step) {
            if (avatar.Next(c.type)) avatar.SetMin(c.type);
            EXPECT_EQ(index(), step % c.options);
        }
        EXPECT_TRUE(avatar.Prev(c.type));
        avatar.SetMax(c.type);
        EXPECT_EQ(index(), c.options - 1);
        EXPECT_FALSE(avatar.Prev(c.type));
        EXPECT_EQ(index(), c.options - 2);
    }
}

TEST(AvatarTest, StepsThroughOptionsAndReportsWrapping) {
    struct Case {
        PartType type;
        int32_t start;
        bool next;  // else Prev
        bool wrapped;
        int32_t after;
    };
    // At the last option Next returns true and stays. Beyond the range the two directions differ:
    // Next from 20 lands on 9 and reports no wrap, while Prev from -5 lands on 0 and does report
    // one.
    const Case cases[] = {
        {PartType::Top, 10, true, true, 10},   {PartType::Top, 9, true, false, 10},
        {PartType::Face, 3, true, false, 4},   {PartType::Face, 9, true, true, 9},
        {PartType::Hair, 0, false, true, 0},   {PartType::Hair, 5, false, false, 4},
        {PartType::Shoes, 20, true, false, 9}, {PartType::SocksGlasses, -5, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type) + " from " + std::to_string(c.start));
        Avatar avatar;
        int32_t* index = nullptr;
        switch (c.type) {
            case PartType::Top:
                index = &avatar.Top;
                break;
            case PartType::Face:
                index = &avatar.Face;
                break;
            case PartType::Hair:
                index = &avatar.Hair;
                break;
            case PartType::Shoes:
                index = &avatar.Shoes;
                break;
            case PartType::SocksGlasses:
                index = &avatar.SocksGlasses;
                break;
            default:
                // FAIL also returns from the test, so the null pointer is not dereferenced below.
                FAIL();
        }
        *index = c.start;
        EXPECT_EQ(c.next ? avatar.Next(c.type) : avatar.Prev(c.type), c.wrapped);
        EXPECT_EQ(*index, c.after);
    }

    Avatar avatar;
    avatar.SetMax(PartType::Bottom);
    EXPECT_EQ(avatar.Bottom, 10);
    avatar.SetMin(PartType::Bottom);
    EXPECT_EQ(avatar.Bottom, 0);
    avatar.Hair = 12;
    // The call clamps Hair too, although the part asked for is not Hair: clamping covers more than
    // the stepped part.
    EXPECT_FALSE(avatar.Next(static_cast<PartType>(7)));  // an unknown part only clamps
    EXPECT_EQ(avatar.Hair, 9);
}

TEST(AvatarTest, IndicesAtTheIntLimitsNeitherOverflowNorBreakPictures) {
    Avatar avatar(RecordOf(std::to_string(INT32_MAX) + ";" + std::to_string(INT32_MIN) + ";"));
    // Hair pictures are numbered from 1, so the largest index needs 2147483648, which a 32-bit int
    // cannot hold; the sum has to be formed in a wider type.
    EXPECT_EQ(avatar.ImageHair(), "Male/Hair_front2147483648_1");
    EXPECT_FALSE(avatar.Next(PartType::Hair));
    EXPECT_EQ(avatar.Hair, 9);
    avatar.Face = INT32_MIN;
    EXPECT_TRUE(avatar.Prev(PartType::Face));
    EXPECT_EQ(avatar.Face, 0);
}

TEST(AvatarTest, PictureNamesBySex) {
    // Numbering differs by part and sex: hair, face and shoes count from 1, top and bottom from 0,
    // and SocksGlasses from 1 for Female but from 0 for Male. The names, odd spellings included,
    // are compared literally.
    Avatar avatar;
    avatar.Sex = Gender::Female;
    EXPECT_EQ(avatar.ImageHair(), "Female/1 hair_1_1");
    EXPECT_EQ(avatar.ImageFace(), "Female/4 face_1");
    EXPECT_EQ(avatar.ImageTop(), "Female/5 clothes_0_1");
    EXPECT_EQ(avatar.ImageTopArm(), "Female/12 clothesArm_0_1");
    EXPECT_EQ(avatar.ImageBottom(), "Female/6_clothes_bottom_0_1");
    EXPECT_EQ(avatar.ImageSocksGlasses(), "Female/9-leg_1_1");
    EXPECT_EQ(avatar.ImageShoes(), "Female/8 shoes_1_1");

    avatar.Sex = Gender::Male;
    EXPECT_EQ(avatar.ImageHair(), "Male/Hair_front1_1");
    EXPECT_EQ(avatar.ImageFace(), "Male/face1");
    EXPECT_EQ(avatar.ImageTop(), "Male/Top0");
    EXPECT_EQ(avatar.ImageTopArm(), "Male/Top_Arm0");
    EXPECT_EQ(avatar.ImageBottom(), "Male/bottom0");
    EXPECT_EQ(avatar.ImageSocksGlasses(), "Male/Glasses0");
    EXPECT_EQ(avatar.ImageShoes(), "Male/shose1");

    avatar.Hair = 2;
    avatar.HairColor = 4;
    avatar.Top = 7;
    avatar.SocksGlasses = 3;
    // Hair index 2 and colour index 4 both shift by one to 3_5, while Top and Glasses use their
    // index unchanged.
    EXPECT_EQ(avatar.ImageHair(), "Male/Hair_front3_5");
    EXPECT_EQ(avatar.ImageTop(), "Male/Top7");
    EXPECT_EQ(avatar.ImageSocksGlasses(), "Male/Glasses3");
}

TEST(AvatarTest, RandomizeChoosesAmongTheFirstNineOptions) {
    auto random = std::make_shared<FakeRandom>();
    ScopedRandom scoped(random);
    // Seven different values, one per part, so that a changed draw order lands in the wrong field
    // and is noticed.
    random->ints = {1, 2, 3, 4, 5, 6, 7};
    Avatar avatar;
    avatar.Randomize();
    ASSERT_EQ(random->intCalls.size(), 7u);
    // Each draw gets the same bounds, even for Top and Bottom, which have eleven options.
    for (const auto& call : random->intCalls)
        EXPECT_EQ(call, std::make_pair(0, 9));
    // Drawn in part order: Hair, HairColor, Top, Bottom, Shoes, SocksGlasses, Face.
    EXPECT_EQ(avatar.Hair, 1);
    EXPECT_EQ(avatar.HairColor, 2);
    EXPECT_EQ(avatar.Top, 3);
    EXPECT_EQ(avatar.Bottom, 4);
    EXPECT_EQ(avatar.Shoes, 5);
    EXPECT_EQ(avatar.SocksGlasses, 6);
    EXPECT_EQ(avatar.Face, 7);
}

}  // namespace
