/*
 * Builds the pictures of the start screen from the data files, plays the logo, then shows the game
 * previews with at most one alive at a time. Load belongs before Start: without it the logo
 * routine ends at once and the preview list is empty. The logo runs as a routine over the sheet's
 * dots, and PrepareGridEnd stops it and leaves the sheet ready for other animations. For the
 * selection, indexGame picks the template to clone, the status handed to GUIManager and the
 * leaderboard key.
 */
#include "screen/IntroductionMenu.h"

#include "core/Dot.h"
#include "core/PlayGameStatus.h"
#include "data/Config.h"
#include "data/DataReader.h"
#include "data/DotArt.h"
#include "data/SetupData.h"
#include "save/SaveManager.h"
#include "screen/GUIManager.h"
#include "services/GPGSIds.h"

#include <cstdio>
#include <set>
#include <utility>

namespace pixelora {

namespace {

constexpr float shortWait { 0.0001f };
constexpr float longWait { 0.3f };

// GetGPGSIds checks its index against gameCount alone, so the leaderboards must match the games in
// number.
static_assert(GPGSIds::leaderboardCount == gameCount);

} // namespace

IntroductionMenu::IntroductionMenu()
    : Object("IntroductionMenu")
{
    EnableUpdate();
}

std::string IntroductionMenu::PreviewFile(int game)
{
    char name[48];
    // Two digits with a leading zero: game 7 reads screen/previews/07.json.
    std::snprintf(name, sizeof name, "screen/previews/%02d.json", game);
    return name;
}

void IntroductionMenu::Load(const SetupData& data)
{
    LoadNumber(data);
    BuildGridMino(data);
    LoadPreviews(data);
}

void IntroductionMenu::LoadNumber(const SetupData& data)
{
    const DataReader reader(std::string(logoFile), data.Document(logoFile));
    const DotArt art = DotArt::Read(reader, "number");
    if (art.width != Preview::width || art.height != Preview::height)
        reader.Fail("number", "must be 20 rows of 10 characters");
    number = AddChild(art.MakeGroup("number"));
}

void IntroductionMenu::BuildGridMino(const SetupData& data)
{
    const DataReader reader(std::string(logoFile), data.Document(logoFile));
    const auto& order = reader.Raw("fillOrder");
    // Exactly 10 x 20 = 200 entries, each inside the screen and none repeated, together mean that
    // every cell is covered once.
    if (!order.is_array() || order.size() != static_cast<std::size_t>(Preview::width * Preview::height))
        reader.Fail("fillOrder", "must list all 200 cells of the screen");
    auto sheet = std::make_unique<Object>("gridMino");
    std::set<std::pair<int, int>> seen;
    for (const auto& cell : order) {
        const DataReader::Cell onScreen = reader.CellInBox("fillOrder", cell, { 0, Preview::width - 1, 0, Preview::height - 1 }, "the screen");
        const int x = onScreen.column;
        const int y = onScreen.row;
        const std::string where = std::string("[").append(std::to_string(x)).append(", ").append(std::to_string(y)).append("]");
        if (!seen.emplace(x, y).second)
            reader.Fail("fillOrder", where + " is listed twice");
        auto dot = std::make_unique<Dot>();
        dot->SetLocalPosition({ static_cast<float>(x), static_cast<float>(y) });
        // Dark until the logo lights them one by one.
        dot->SetActive(false);
        // The children keep the order of the file, and the logo walks them by index, so this order
        // is the path of the sweep.
        sheet->AddChild(std::move(dot));
    }
    gridMino = AddChild(std::move(sheet));
}

void IntroductionMenu::LoadPreviews(const SetupData& data)
{
    listGame.clear();
    for (int game = 1; game <= gameCount; ++game) {
        const std::string file = PreviewFile(game);
        // Game numbers start at 1 and list positions at 0: game 1 lands in listGame[0], and Read
        // rejects a file that states another number.
        listGame.push_back(Preview::Read(DataReader(file, data.Document(file)), game));
    }
}

void IntroductionMenu::Start()
{
    // Only the first frame's work: no per-frame handler after it.
    DisableUpdate();
    // Registered before the choice below, so the sheet is known even on a start that shows the
    // feedback menu instead of the logo.
    if (gridMino != nullptr)
        World::Current().fillSheet = gridMino->Handle();
    if (SaveManager::playCounts == 5 || SaveManager::playCounts == 10) {
        GUIManager::Instance().ShowFeedBackMenu();
        return;
    }
    ShowLogo();
}

void IntroductionMenu::ShowLogo() { showingLogoCourtine = StartRoutine(ShowLogoProcess()); }

Routine IntroductionMenu::ShowLogoProcess()
{
    GUIManager::Instance().BoyAction();
    GUIManager::Instance().menuStatus = MenuStatus::ShowingLogo;
    if (gridMino == nullptr || number == nullptr)
        co_return;
    for (std::size_t index = 0; index < gridMino->ChildCount(); ++index) {
        gridMino->Child(index)->SetActive(true);
        co_await WaitSeconds(shortWait);
    }
    for (std::size_t index = 0; index < gridMino->ChildCount(); ++index) {
        gridMino->Child(index)->SetActive(false);
        co_await WaitSeconds(shortWait);
    }
    number->SetActive(false);
    co_await WaitSeconds(longWait);
    // On, off, on: only the first pass switches the number off again, so the logo ends with it
    // lit.
    for (int blink = 0; blink < 2; ++blink) {
        number->SetActive(true);
        co_await WaitSeconds(longWait);
        if (blink == 0) {
            number->SetActive(false);
            co_await WaitSeconds(longWait);
        }
    }
}

void IntroductionMenu::PrepareGridEnd()
{
    prepareGridEnd = true;
    // Stopped before anything is reset, or the routine would go on switching the dots and the
    // number afterwards.
    showingLogoCourtine.Stop();
    if (number != nullptr)
        number->SetActive(false);
    if (gridMino != nullptr) {
        // The sheet is hidden as a whole while each dot in it is lit, since the logo may have
        // stopped halfway through its sweep. Activating the sheet alone then shows it full.
        gridMino->SetActive(false);
        gridMino->SetLocalPosition({});
        for (const auto& dot : gridMino->Children())
            dot->SetActive(true);
    }
}

void IntroductionMenu::ShowFirstGame()
{
    PrepareGridEnd();
    indexGame = 0;
    ShowPreviewOfIndex();
}

void IntroductionMenu::ShowNextGame()
{
    ++indexGame;
    if (indexGame >= static_cast<int>(listGame.size()))
        indexGame = 0;
    ShowPreviewOfIndex();
}

void IntroductionMenu::ShowPrevGame()
{
    --indexGame;
    if (indexGame < 0)
        indexGame = static_cast<int>(listGame.size()) - 1;
    ShowPreviewOfIndex();
}

void IntroductionMenu::ShowCurrentGame()
{
    if (!prepareGridEnd)
        PrepareGridEnd();
    ShowPreviewOfIndex();
}

void IntroductionMenu::SelectCurrentGame()
{
    if (!prepareGridEnd)
        PrepareGridEnd();
    HideCurrentGame();
    SwitchSelectGameStatus();
}

void IntroductionMenu::HideCurrentGame()
{
    World::Current().Destroy(currentMenu.Get());
    currentMenu.Reset();
}

void IntroductionMenu::ShowPreviewOfIndex()
{
    HideCurrentGame();
    if (indexGame >= 0 && indexGame < static_cast<int>(listGame.size())) {
        Preview& shown = *listGame[static_cast<std::size_t>(indexGame)];
        // The dots are made on the template in listGame, so a later visit to the same game clones
        // them without building them again.
        shown.MakeFrames();
        auto* preview = static_cast<Preview*>(World::Current().Instantiate(shown, {}, this));
        currentMenu = preview->Handle<Preview>();
        preview->Play();
    }
    SwitchSelectGameStatus();
}

void IntroductionMenu::SwitchSelectGameStatus()
{
    // Position 0 becomes status value 1; an index out of range leaves the status as it was.
    if (indexGame >= 0 && indexGame < gameCount)
        GUIManager::Instance().selectGameStatus = static_cast<SelectGameStatus>(indexGame + 1);
}

std::string IntroductionMenu::GetGPGSIds() const
{
    if (indexGame < 0 || indexGame >= gameCount)
        return {};
    return Config::Get(GPGSIds::leaderboardKeys[static_cast<std::size_t>(indexGame)]);
}

} // namespace pixelora
