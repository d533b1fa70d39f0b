// The match-3 board as a level file and the profile build it: the entries
// applied with out-of-range values skipped, the ball table carried over,
// random pieces from the table and the special meter, a spawn with nothing
// to draw, and the resume board through a real save file, hand-edited ones
// included.
#include "Match3Rig.h"
#include "SaveFiles.h"
#include "cGameObjMgr.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace match3_test;

namespace
{
using Board = Match3Rig;

const char kLevel[] = R"(LEVEL 1 {
  TIME 120
  MUSIC "reef.ogg"
  AQUARIUM "reef_day"
  POSITIONS 32.7 31.2
  BALL 3 { 4 192  2 0  8 0 }
  CELL {
    1 1 47  1 1 0 0 1    // a random piece: only jellyfish can be drawn
    2 1 47  2 2 3 1 0    // the box entry gives a box
    3 1 47  0 3 0 0 0    // the chest entry gives a chest
    4 1  5  0 1 0 0 0    // a decoration holds no piece
    5 1 47  0 4 0 0 0    // no entry 4: no piece
    16 1 47 1 1 0 0 0    // no column 16
    1 12 47 1 1 0 0 0    // no row 12
    6 1 47  7 1 9 4 3    // layers beyond their ranges are skipped
    7 1 60  0 1 0 0 0    // no tile 60: no floor, no piece
    1 2 47  0 1 0 0 0
    1 2 47  0 3 0 0 0    // a later group takes the cell and its piece
  }
}
)";
} // namespace

TEST_F(Board, ALevelFilesEntriesLandOnTheBoardAndValuesOutOfRangeAreSkipped)
{
    levels.Write("entries.lvl", kLevel);
    ASSERT_TRUE(board->LoadLevel("entries"));
    EXPECT_EQ(g_playerProfile.timeLimit, 120000u);
    EXPECT_EQ(g_playerProfile.timeLeft, 120000.0f);
    EXPECT_STREQ(g_playerProfile.levelMusic, "reef.ogg");
    EXPECT_STREQ(g_playerProfile.levelScene, "reef_day");
    EXPECT_FLOAT_EQ(board->GetOriginX(), 32.7f);
    EXPECT_EQ(board->GetBallCount(), 3);

    EXPECT_EQ(Pieces(9, 3), (std::vector<std::string>{".........", ".JXH#_J..", ".H......."}));
    EXPECT_EQ(Layer(&Match3Cell::gold, 8, 2), (std::vector<std::string>{"00000000", "01200000"}));
    EXPECT_EQ(Layer(&Match3Cell::stones, 8, 2), (std::vector<std::string>{"00000000", "00300000"}));
    EXPECT_EQ(Layer(&Match3Cell::chain, 8, 2), (std::vector<std::string>{"00000000", "00100000"}));
    EXPECT_EQ(Layer(&Match3Cell::hiddenPearl, 8, 2), (std::vector<std::string>{"00000000", "01000000"}));
    EXPECT_EQ(board->GetCell(Cell(4, 1)).tile, 5);
    EXPECT_EQ(board->GetCell(Cell(7, 1)).tile, 0);
    // Placed from the origin cut to whole pixels.
    EXPECT_EQ(PieceAt(1, 1)->GetPosition().x, 32.0f + 64);
    EXPECT_EQ(PieceAt(1, 1)->GetPosition().y, 31.0f + 64);
    // The replaced piece is gone from the manager too.
    EXPECT_EQ(board->GetPieces()->GetCount(), PiecesOnCells());

    // A level without BALL plays with the table before it; an entry beyond
    // that table's count places nothing.
    levels.Write("carried.lvl",
                 "LEVEL 2 { CELL { 1 1 47 0 3 0 0 0  2 1 47 0 4 0 0 0  3 1 47 0 99 0 0 0 } }\n");
    ASSERT_TRUE(board->LoadLevel("carried"));
    EXPECT_EQ(Pieces(5, 2), (std::vector<std::string>{".....", ".H__."}));
    EXPECT_EQ(board->GetPieces()->GetCount(), 1);

    // A missing file leaves the board as it was.
    EXPECT_FALSE(board->LoadLevel("missing"));
    EXPECT_EQ(Pieces(5, 2), (std::vector<std::string>{".....", ".H__."}));
    // The longest stem the level list holds (63 characters) reads its own file.
    const std::string longStem(63, 'a');
    levels.Write(longStem + ".lvl", kLevel);
    EXPECT_TRUE(board->LoadLevel(longStem.c_str()));
    EXPECT_NE(Pieces(5, 2), (std::vector<std::string>{".....", ".H__."}));
}

TEST_F(Board, RandomPiecesComeFromTheTableBelowTheirMaximumOrFromAFullMeter)
{
    Load({{"JJ__"}, {}, {}, {}, {}, "4 2  5 50"});
    cGameObjMgr* pieces = board->GetPieces();
    // Two jellyfish stand on the board already: only coins can come.
    for (int i = 0; i < 30; ++i)
    {
        cGameObj* p = board->NewRandomPiece();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetType(), PIECE_MONET);
        pieces->Remove(p);
    }
    // A full meter makes special pieces, a thousand each.
    g_playerProfile.specialMeter = 2500;
    for (int i = 0; i < 2; ++i)
    {
        cGameObj* p = board->NewRandomPiece();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->GetType() == PIECE_GROZA || p->GetType() == PIECE_CLOCK || p->GetType() == PIECE_BOMB);
        pieces->Remove(p);
    }
    EXPECT_EQ(g_playerProfile.specialMeter, 500);
    // Untimed play never gets a clock.
    g_playerProfile.timeless = 1;
    g_playerProfile.specialMeter = 60000;
    std::map<int, int> made;
    for (int i = 0; i < 60; ++i)
    {
        cGameObj* p = board->NewRandomPiece();
        ++made[p->GetType()];
        pieces->Remove(p);
    }
    EXPECT_EQ(made[PIECE_CLOCK], 0);
    EXPECT_GT(made[PIECE_GROZA], 0);
    EXPECT_GT(made[PIECE_BOMB], 0);
    EXPECT_EQ(g_playerProfile.specialMeter, 0);
}

TEST_F(Board, ASpawnWithNothingToDrawStaysEmptyAndDoesNotHoldTheBoardUp)
{
    // Every entry has reached its maximum once the chain is gone: the spawn
    // cells get no piece, the flow ends and the board is won.
    Load({{"JJJ"}, {"111"}, {}, {}, {}, "9 0"});
    EXPECT_EQ(board->NewRandomPiece(), nullptr);
    ASSERT_TRUE(Release({Cell(0, 0), Cell(1, 0), Cell(2, 0)}));
    EXPECT_EQ(board->GetOutcome(), OUTCOME_PLAYING) << "the flow has not run yet";
    EXPECT_GT(Settle(5), 0);
    EXPECT_EQ(Pieces(3, 1), (std::vector<std::string>{"___"}));
    EXPECT_EQ(board->GetOutcome(), OUTCOME_WON);
}

namespace
{
// A save folder of its own and one player whose profile file is real.
class Resume : public Match3Rig
{
  protected:
    std::filesystem::path root;

    void SetUp() override
    {
        Match3Rig::SetUp();
        char pattern[] = "/tmp/tidewander-board-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        setenv("XDG_DATA_HOME", root.c_str(), 1);
        ASSERT_NE(std::string(GetSaveFolder()), "");
    }
    void TearDown() override
    {
        Match3Rig::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path profileFile() const
    {
        return std::filesystem::path(GetSaveFolder()) / "User_0.dat";
    }

    // The board a fresh game builds from the level and the saved profile.
    void ResumeFromFile(const char* stem)
    {
        g_playerProfile = PlayerProfile();
        LoadProfile(0);
        ASSERT_EQ(g_playerProfile.hasResume, 1);
        board = std::make_unique<cMatch3Snake>();
        board->LoadLevel(stem);
    }

    static void Poke(std::vector<char>& bytes, size_t offset, int32_t value)
    {
        std::memcpy(&bytes[offset], &value, sizeof value);
    }
};

const BoardMap kResumeMap = {{"_TJJJC", "#LVOJC", "_TSSUX"}, {" 1 2  ", "   1  ", "  21  "},
                             {"      ", "  5   ", "      "}, {" 2    ", "    1 ", "      "},
                             {"   1  ", "   1  ", "      "}, "11 192  12 192"};
} // namespace

TEST_F(Resume, TheSettledBoardRoundTripsThroughTheSaveFile)
{
    Load(kResumeMap, "resume");
    // A chain released and its flow cut short: pieces are still sliding
    // when the game screen is left.
    ASSERT_TRUE(Release({Cell(2, 0), Cell(3, 0), Cell(4, 0)}));
    for (int f = 0; f < 6; ++f)
    {
        board->Update(kFrame, nullptr);
        board->Tick(kFrame);
    }
    ASSERT_TRUE(board->IsBusy());
    g_playerProfile.timeLeft = 98765.0f;
    board->SaveState();
    const std::vector<std::string> pieces = Pieces(6, 3);
    const auto gold = Layer(&Match3Cell::gold, 6, 3), stones = Layer(&Match3Cell::stones, 6, 3),
               locks = Layer(&Match3Cell::chain, 6, 3), pearls = Layer(&Match3Cell::hiddenPearl, 6, 3);
    for (const std::string& row : pieces)
        EXPECT_EQ(row.find('_', 1), std::string::npos) << "settled: every floor cell of the flow is filled";
    SaveProfile(0);

    ResumeFromFile("resume");
    EXPECT_EQ(Pieces(6, 3), pieces);
    EXPECT_EQ(Layer(&Match3Cell::gold, 6, 3), gold);
    EXPECT_EQ(Layer(&Match3Cell::stones, 6, 3), stones);
    EXPECT_EQ(Layer(&Match3Cell::chain, 6, 3), locks);
    EXPECT_EQ(Layer(&Match3Cell::hiddenPearl, 6, 3), pearls);
    EXPECT_EQ(g_playerProfile.timeLeft, 98765.0f) << "a resumed level keeps its clock";
    EXPECT_EQ(board->GetPieces()->GetCount(), PiecesOnCells());
    EXPECT_EQ(PieceAt(1, 0)->GetPosition().x, 32.0f + 64);
}

TEST_F(Resume, AHandEditedResumeBoardIsBroughtIntoRange)
{
    // Each case edits one field of the Universal's cell (4, 2), which has
    // no layers, or of the decoration cell (0, 1) in the profile file; one
    // expected cell each.
    const struct
    {
        const char* what;
        int cell;
        int field; // 0 pearl, 1 gold, 2 stones, 3 chain, 4 kind
        int32_t value;
        int pearl, gold, stones, chain;
        char piece;
    } kCases[] = {
        {"gold above the range", Cell(4, 2), 1, 7, 0, 2, 0, 0, 'U'},
        {"gold below the range", Cell(4, 2), 1, -3, 0, 0, 0, 0, 'U'},
        {"stones above the range", Cell(4, 2), 2, 9, 0, 0, 5, 0, 'U'},
        {"locks above the range", Cell(4, 2), 3, 12, 0, 0, 0, 3, 'U'},
        {"a pearl of 5", Cell(4, 2), 0, 5, 1, 0, 0, 0, 'U'},
        {"a kind beyond the table", Cell(4, 2), 4, 17, 0, 0, 0, 0, '_'},
        {"a negative kind", Cell(4, 2), 4, -1, 0, 0, 0, 0, '_'},
        {"no kind", Cell(4, 2), 4, 0, 0, 0, 0, 0, '_'},
        {"the storm", Cell(4, 2), 4, PIECE_GROZA, 0, 0, 0, 0, 'Z'},
        {"a crab on a decoration", Cell(0, 1), 4, PIECE_CRAB, 0, 0, 0, 0, '#'},
    };
    Load(kResumeMap, "resume");
    board->SaveState();
    SaveProfile(0);
    std::vector<char> saved;
    {
        std::ifstream in(profileFile(), std::ios::binary);
        saved.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_EQ(saved.size(), PlayerProfile::kFileSize);
    constexpr size_t kResumeOffset = 1276, kCellBytes = 20, kMeterOffset = 112;
    for (const auto& k : kCases)
    {
        std::vector<char> edited = saved;
        Poke(edited, kResumeOffset + kCellBytes * k.cell + 4 * k.field, k.value);
        std::ofstream(profileFile(), std::ios::binary | std::ios::trunc)
            .write(edited.data(), static_cast<std::streamsize>(edited.size()));
        ResumeFromFile("resume");
        const Match3Cell& c = board->GetCell(k.cell);
        EXPECT_EQ(c.hiddenPearl, k.pearl) << k.what;
        EXPECT_EQ(c.gold, k.gold) << k.what;
        EXPECT_EQ(c.stones, k.stones) << k.what;
        EXPECT_EQ(c.chain, k.chain) << k.what;
        EXPECT_EQ(Pieces(6, 3)[k.cell / MATCH3_COLUMNS][k.cell % MATCH3_COLUMNS], k.piece) << k.what;
        EXPECT_EQ(board->GetPieces()->GetCount(), PiecesOnCells()) << k.what;
    }

    // A meter edited to the brim is held where the game's additions to it
    // cannot overflow.
    std::vector<char> edited = saved;
    Poke(edited, kMeterOffset, 2147483000);
    std::ofstream(profileFile(), std::ios::binary | std::ios::trunc)
        .write(edited.data(), static_cast<std::streamsize>(edited.size()));
    LoadProfile(0);
    EXPECT_EQ(g_playerProfile.specialMeter, PlayerProfile::kMaxSpecialMeter);
    ResumeFromFile("resume");
    g_playerProfile.specialMeter = PlayerProfile::kMaxSpecialMeter - 5;
    EXPECT_EQ(board->ResolveCell(Cell(5, 0), true), 1);
    EXPECT_EQ(g_playerProfile.specialMeter, PlayerProfile::kMaxSpecialMeter);
}
