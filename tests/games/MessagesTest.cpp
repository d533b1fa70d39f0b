// Letter messages: how a text is spelled into letters (centred, line by
// line, blanks and missing glyphs), the letters appearing one after the
// other and the message ending, and the manager's slot limit.
#include "SpriteFall.h"
#include "WidgetRig.h"
#include "cjMessage.h"
#include "vornFont.h"

#include <gtest/gtest.h>

#include <memory>

using namespace widgettest;

namespace
{
constexpr uint32 kSea = 0xFF0A2A57;
constexpr float kX = 512, kY = 400;
constexpr float kLetterDelay = 0.1f;
constexpr float kFade = 3.8f;

struct Letter
{
    float x, y, delay;
};

class Messages : public ::testing::Test
{
  protected:
    std::vector<Letter> Letters() const
    {
        std::vector<Letter> out;
        for (int i = 1; i < cjMessage::kSlots; ++i)
            if (auto* l = dynamic_cast<const SpriteFall*>(messages.GetObject(i)))
                out.push_back({l->GetX(), l->GetY(), l->GetDelay()});
        return out;
    }
    // A font of 10 x 12 boxes for 'A' to 'E' and ' '; with a '?' 14 wide.
    std::unique_ptr<vornFont> Font(bool question)
    {
        VfntBuilder b;
        for (int c = 'A'; c <= 'E'; ++c)
            b.Set(c, 0, 0, 10, 12, 0, 0);
        b.Set(' ', 0, 0, 10, 12, 0, 0);
        if (question)
            b.Set('?', 0, 0, 14, 12, 0, 0);
        rig.data->Write("letters.vfnt", b.bytes);
        return std::make_unique<vornFont>("letters.vfnt");
    }
    void Spell(vornFont* font, const char* text, float lineSpacing = 0.5f)
    {
        messages.AddText(font, kX, kY, 0, kFade, kLetterDelay, 1, lineSpacing, text);
    }

    WidgetRig rig;
    cjMessage messages;
};

// A fixed message object that counts its own deletion.
class Marker : public cjMessageObj
{
  public:
    explicit Marker(int& deleted) : deleted(deleted) {}
    ~Marker() override { ++deleted; }
    void Render() override {}
    bool Update(float) override { return false; }

  private:
    int& deleted;
};
} // namespace

TEST_F(Messages, ATextIsSpelledCentredLineByLineWithOneDelayAfterAnother)
{
    // "AB" over "CDE": the widest line (30 wide) is centred on x, so both
    // lines start at 497; each letter stands at its box's middle; a line
    // feed goes down by height x scale x spacing; delays run on across it.
    auto font = Font(true);
    Spell(font.get(), "AB\nCDE", 2);
    const std::vector<Letter> letters = Letters();
    ASSERT_EQ(letters.size(), 5u);
    const float xs[] = {502, 512, 502, 512, 522};
    const float ys[] = {kY, kY, kY + 24, kY + 24, kY + 24};
    for (size_t i = 0; i < letters.size(); ++i)
    {
        EXPECT_FLOAT_EQ(letters[i].x, xs[i]) << i;
        EXPECT_FLOAT_EQ(letters[i].y, ys[i]) << i;
        EXPECT_NEAR(letters[i].delay, kLetterDelay * i, 1e-5) << i;
    }
    EXPECT_TRUE(messages.IsBusy());
}

TEST_F(Messages, BlanksTakeRoomAndMissingGlyphsShowAsAQuestionMark)
{
    struct Case
    {
        const char* name;
        bool question;
        const char* text;
        std::vector<float> xs;
    } cases[] = {
        // 30 wide from 497; the blank makes no letter and no delay.
        {"a blank", true, "A B", {502, 522}},
        // 10 + 14 + 10 wide from 495: the unknown code is a '?' 14 wide.
        {"a code without a glyph",
         true,
         "A\x01"
         "B",
         {500, 512, 524}},
        // Without a '?' the code takes no room and makes no letter.
        {"a code without a glyph or '?'",
         false,
         "A\x01"
         "B",
         {507, 517}},
    };
    for (const Case& c : cases)
    {
        cjMessage fresh;
        auto font = Font(c.question);
        fresh.AddText(font.get(), kX, kY, 0, kFade, kLetterDelay, 1, 0.5f, c.text);
        std::vector<float> xs;
        std::vector<float> delays;
        for (int i = 1; i < cjMessage::kSlots; ++i)
            if (auto* l = dynamic_cast<const SpriteFall*>(fresh.GetObject(i)))
            {
                xs.push_back(l->GetX());
                delays.push_back(l->GetDelay());
            }
        EXPECT_EQ(xs, c.xs) << c.name;
        for (size_t i = 0; i < delays.size(); ++i)
            EXPECT_NEAR(delays[i], kLetterDelay * i, 1e-5) << c.name;
    }
}

TEST_F(Messages, NothingToSpellAddsNothing)
{
    auto font = Font(true);
    for (const char* text : {"", "   ", "\n"})
    {
        Spell(font.get(), text);
        EXPECT_EQ(messages.CountLive(), 0) << '"' << text << '"';
        EXPECT_FALSE(messages.IsBusy());
    }
    Spell(nullptr, "ABC");
    EXPECT_EQ(messages.CountLive(), 0) << "no font, no letters";
}

TEST_F(Messages, TheLettersAppearInOrderAndTheMessageEnds)
{
    // Drawn over the sea in every frame, each letter is seen first in its
    // turn, a letter delay after the one before, and the whole message is
    // gone about a second after the last one appeared.
    auto font = Font(true);
    Spell(font.get(), "ABCDE");
    ASSERT_EQ(messages.CountLive(), 5);
    const int columns[] = {492, 502, 512, 522, 532}; // 50 wide from 487
    std::vector<int> firstSeen(5, -1);
    int endedAt = -1;
    rig.Idle(200,
             [&](int frame)
             {
                 if (endedAt >= 0)
                     return;
                 messages.UpdateAll(kDt);
                 if (!messages.IsBusy())
                 {
                     endedAt = frame;
                     return;
                 }
                 rig.DrawOver(kSea, [&] { messages.RenderAll(); });
                 for (int i = 0; i < 5; ++i)
                     for (int y = static_cast<int>(kY) - 60; y < kY && firstSeen[i] < 0; ++y)
                         if (rig.LitOver(columns[i], y, kSea))
                             firstSeen[i] = frame;
             });
    for (int i = 1; i < 5; ++i)
    {
        EXPECT_GT(firstSeen[i], firstSeen[i - 1]) << "letter " << i;
        EXPECT_NEAR(firstSeen[i] - firstSeen[i - 1], kLetterDelay / kDt, 1.01) << "letter " << i;
    }
    EXPECT_NEAR(firstSeen[4] - firstSeen[0], 0.4f / kDt, 1.01) << "the fifth letter 0.4 s after the first";
    ASSERT_GT(endedAt, 0) << "the message never ended";
    // Landing 0.25 s, rebound 0.2 s, fading 1/3.8 s after the last appeared.
    EXPECT_NEAR((endedAt - firstSeen[4]) * kDt, 0.25f + 0.2f + 1 / kFade, 0.1f);
    EXPECT_EQ(messages.CountLive(), 0);
    rig.DrawOver(kSea, [&] { messages.RenderAll(); });
    for (int x : columns)
        for (int y = static_cast<int>(kY) - 80; y <= kY; ++y)
            ASSERT_FALSE(rig.LitOver(x, y, kSea)) << x << ", " << y;
}

TEST_F(Messages, AFullManagerDeletesWhatItCannotHold)
{
    int deleted = 0;
    for (int i = 1; i < cjMessage::kSlots; ++i)
        messages.Add(new Marker(deleted));
    EXPECT_EQ(messages.CountLive(), cjMessage::kSlots - 1);
    EXPECT_EQ(messages.GetObject(0), nullptr) << "slot 0 stays empty";
    messages.Add(new Marker(deleted));
    EXPECT_EQ(deleted, 1) << "the one too many is deleted at once";
    messages.UpdateAll(kDt);
    EXPECT_TRUE(messages.IsBusy());
}
