// Levels of the journey as a player meets them in the real program, one of
// each kind of start the story relies on: the first board, the first search
// (its tutorial needs the heroine), the first oysters, the chest level after
// the second briefing, the last search and the last board. Each is handed to the game screen as the map hands it, played into
// PLAY and looked at: a board lies centred below the game bar with a piece
// on every floor cell and gold to clear, every name on the sail has its
// thing in the scene, every oyster comes up holding a picture.
#include "GamePlayers.h"
#include "LevelList.h"

#include <algorithm>
#include <cstring>
#include <memory>

using namespace testing_support;

namespace
{
struct Sample
{
    int level; // 1-based
    LevelKind kind;
};
const Sample kSamples[] = {
    {1, LEVEL_MATH3}, {4, LEVEL_HOG}, {5, LEVEL_MEMORY}, {31, LEVEL_MATH3}, {77, LEVEL_HOG}, {80, LEVEL_MATH3},
};

std::vector<OysterMiniObj*> oysters()
{
    std::vector<OysterMiniObj*> out;
    PtrArray* objects = g_aquarium->GetObjects();
    for (int i = 0; i < objects->Count(); ++i)
        if (static_cast<AquaObj*>(objects->At(i))->GetKind() == AQUA_MINIOYSTER)
            out.push_back(static_cast<OysterMiniObj*>(objects->At(i)));
    return out;
}

int count(int kind)
{
    int n = 0;
    PtrArray* objects = g_aquarium->GetObjects();
    for (int i = 0; i < objects->Count(); ++i)
        n += static_cast<AquaObj*>(objects->At(i))->GetKind() == kind;
    return n;
}

void lookAtBoard(const cMatch3Snake& board, int level)
{
    int left = MATCH3_COLUMNS, right = -1, top = MATCH3_ROWS, gold = 0, empty = 0;
    for (int i = 0; i < MATCH3_CELLS; ++i)
    {
        const Match3Cell& c = board.GetCell(i);
        if (c.tile != MATCH3_TILE_FLOOR)
            continue;
        left = std::min(left, i % MATCH3_COLUMNS);
        right = std::max(right, i % MATCH3_COLUMNS);
        top = std::min(top, i / MATCH3_COLUMNS);
        gold += c.gold;
        empty += c.piece == nullptr;
    }
    EXPECT_EQ(left + right, MATCH3_COLUMNS - 1) << "level " << level << ": the board is centred";
    EXPECT_GE(top, 2) << "level " << level << ": no floor under the game bar";
    EXPECT_GT(gold, 0) << "level " << level;
    EXPECT_EQ(empty, 0) << "level " << level << ": every floor cell starts with a piece";
}

void lookAtSearch(const cHOG& hog, int level)
{
    ASSERT_FALSE(hog.GetItems().empty()) << "level " << level;
    PtrArray* objects = g_aquarium->GetObjects();
    for (const auto& item : hog.GetItems())
    {
        int found = 0;
        for (int i = 0; i < objects->Count(); ++i)
        {
            AquaObj* o = static_cast<AquaObj*>(objects->At(i));
            found += o->GetKind() == AQUA_HOGITEM && !std::strcmp(static_cast<HOGObj*>(o)->GetName(), item->name);
        }
        EXPECT_EQ(found, item->extraCount + 1) << "level " << level << ": " << item->name;
    }
}

void lookAtOysters(int level)
{
    std::map<int, int> pictures;
    for (OysterMiniObj* o : oysters())
    {
        ++pictures[o->GetPicture()];
    }
    EXPECT_GE(pictures.size(), 3u) << "level " << level;
    for (auto [picture, n] : pictures)
        EXPECT_EQ(n % 2, 0) << "level " << level << ": picture " << picture;
}
} // namespace

TEST(GUIJourneyLevels, EachKindOfLevelStartsAsThePlayerMeetsIt)
{
    ScratchHome home;
    PlayerProfile player = ReturningPlayer("Marina");
    player.hogTutorialStep = 0; // a first search: the heroine shows how
    home.Seed(player, RecordsOfSlot0());

    GameSession s;
    s.Then(WaitFrames(3));
    auto leaving = std::make_shared<int>(SCREEN_LOGO);
    for (const Sample& sample : kSamples)
    {
        // The level as the map hands it over; the screen before it hides
        // first, so the game screen starts afresh with the new level.
        s.Then(
            [sample, leaving](GameSession& g)
            {
                LevelList list;
                EXPECT_EQ(list.Load(g.Core()), LevelList::kMaxLevels);
                const LevelRecord* r = list.At(sample.level - 1);
                EXPECT_EQ(r->kind, sample.kind) << "level " << sample.level;
                SnapshotForTransition(&g);
                g.HideWidget(*leaving);
                *leaving = SCREEN_GAME;
                // As the level end leaves it: nothing to resume.
                g_playerProfile.hasResume = 0;
                g_playerProfile.gameState = 0;
                g.Game()->SetLevel(static_cast<LevelKind>(r->kind), r->name, r->file);
                g.ShowWidget(SCREEN_GAME, true);
                g_transition->Start(TRANSITION_RIPPLE, 1.0f, 0.0f, 0.0f, 0);
                return true;
            });
        s.Then(Until([](GameSession& g) { return InState(g, cjGame::PLAY); }));
        s.Then(Until(
            [sample](GameSession& g)
            {
                cjGame* game = g.Game();
                // The board has wiped in and nothing on it moves. (The wipe
                // leaves its last cells at an alpha a hair under 1.)
                if (sample.kind == LEVEL_MATH3)
                {
                    cMatch3Snake& board = *game->GetMatch3();
                    return board.IsActive() && !board.IsWipeRunning() && !board.IsBusy();
                }
                if (sample.kind == LEVEL_MEMORY)
                {
                    const std::vector<OysterMiniObj*> all = oysters();
                    return !all.empty() && std::all_of(all.begin(), all.end(), [](OysterMiniObj* o)
                                                       { return o->GetState() == MINIOYSTER_CLOSED; });
                }
                return true;
            }));
        s.Then(WaitFrames(40));
        s.Then(Do(
            [sample](GameSession& g)
            {
                g.Shot("journey_level_" + std::to_string(sample.level));
                cjGame* game = g.Game();
                if (sample.kind == LEVEL_MATH3)
                    lookAtBoard(*game->GetMatch3(), sample.level);
                else if (sample.kind == LEVEL_HOG)
                {
                    lookAtSearch(*game->GetHOG(), sample.level);
                    EXPECT_EQ(count(AQUA_NERILLA), 1) << "level " << sample.level << ": the heroine is there";
                }
                else
                    lookAtOysters(sample.level);
            }));
        s.Then(WaitFrames(2));
    }
    ASSERT_TRUE(s.Play());
}
