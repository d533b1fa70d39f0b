/*
 * Fills one tree with the game's data by running the drawing, sound, font, text and level steps in
 * a fixed sequence. Each step is handed the tree, a shared resource script, or both. Once all have
 * run, the script is checked against the tree and written, and file names are compared across
 * folders. Problems from both checks are gathered into a single exception, so one run reports them
 * together.
 */
#include "Generator.h"

#include "Art.h"
#include "Comics.h"
#include "Dialogs.h"
#include "Fish.h"
#include "Fonts.h"
#include "GameScreen.h"
#include "Levels.h"
#include "MapData.h"
#include "MapJourney.h"
#include "MenuScreens.h"
#include "Panels.h"
#include "Particles.h"
#include "PuzzleData.h"
#include "ResourceScript.h"
#include "Sounds.h"
#include "Texts.h"
#include "Widgets.h"

#include <filesystem>
#include <map>
#include <stdexcept>

namespace
{
// Names the game finds through its search folders must be unique across them.
std::vector<std::string> checkUniqueNames(const DataTree& tree)
{
    std::vector<std::string> problems;
    std::map<std::string, std::string> seen;
    for (const auto& [path, bytes] : tree.files())
    {
        const std::filesystem::path p(path);
        // Only the first folder of the path counts: "logo/a.png" is skipped and not recorded
        // either, while "art/logo/a.png" is still compared.
        if (p.begin()->string() == "logo")
            continue;
        // The extension is part of the key, so "a.png" and "a.wav" do not clash. A failed emplace
        // keeps the first path, so a third "a.png" is again reported against the first.
        auto [it, fresh] = seen.emplace(p.filename().string(), path);
        if (!fresh)
            problems.push_back(path + " and " + it->second + " share a name; the game would find only one");
    }
    return problems;
}
} // namespace

void generateGameData(DataTree& tree)
{
    // Collects entries across the steps, so a step that takes it must run before the check and
    // write below.
    ResourceScript script;
    drawLogo(tree);
    drawCursor(tree, script);
    drawEars(tree, script);
    drawBubbles(tree, script);
    drawDialogWindows(tree, script);
    drawPanels(tree, script);
    drawPieces(tree, script);
    drawBoardEffects(tree, script);
    drawBoard(tree, script);
    drawScenes(tree, script);
    drawCrab(tree, script);
    drawHeroine(tree, script);
    drawPrizes(tree, script);
    drawOyster(tree, script);
    drawMainMenu(tree, script);
    drawLoadScreen(tree, script);
    synthUiSounds(tree);
    synthSceneSounds(tree);
    synthCrabSounds(tree);
    synthHeroineSounds(tree);
    synthPrizeSounds(tree);
    synthMusic(tree, script);
    synthStoryMusic(tree, script);
    synthMenuSounds(tree, script);
    synthBoardSounds(tree, script);
    synthLevelSounds(tree);
    synthLevelMusic(tree);
    synthChainSounds(tree, script);
    bakeFonts(tree, script);
    writeParticles(tree);
    writePanelParticles(tree);
    buildFishModels(tree);
    writeRecordTexts(script);
    writeCredits(tree);
    drawWidgets(tree, script);
    drawBars(tree, script);
    writeWidgetParticles(tree);
    writeWidgetTexts(script);
    drawHiddenObjectGame(tree, script);
    drawMemoryGame(tree, script);
    writePanelTexts(script);
    writeBoardTexts(script);
    writeGameScreenTexts(script);
    writeBoardLevels(tree);
    writeTestLevel(tree);
    drawMapArt(tree, script);
    synthMapMusic(tree, script);
    writeMapTexts(script);
    writeLevelList(tree);
    // The help pages show the pieces the board draws with, so they come last.
    drawHelpPages(tree, script);
    // The comics paint the scene's backdrops and characters and measure
    // their captions with the baked font.
    drawComics(tree, script);
    drawMenuHelpPages(tree, script);

    std::vector<std::string> problems = script.check(tree);
    script.write(tree);
    // Runs after the script is written, so that files added by the write are compared too.
    for (const std::string& p : checkUniqueNames(tree))
        problems.push_back(p);
    if (!problems.empty())
    {
        std::string message = "the generated data has problems:";
        for (const std::string& p : problems)
            message += "\n  " + p;
        // Nothing is rolled back: a caller that catches this still holds the filled tree.
        throw std::runtime_error(message);
    }
}
