#pragma once

#include "core/Object.h"
#include "core/Singleton.h"
#include "screen/Preview.h"

#include <memory>
#include <string>
#include <vector>

namespace pixelora {

class SetupData;

// The start of the console: the logo on the dots, then the selection screen with one preview
// per game. Also owns the fill sheet the screen animations use.
class IntroductionMenu : public Object, public Singleton<IntroductionMenu> {
public:
    static constexpr std::string_view logoFile { "screen/logo.json" };

    IntroductionMenu();

    // Reads the number picture, the fill sheet's order and the 19 previews; throws DataError.
    void Load(const SetupData& data);

    // The first frame: the feedback prompt on the 5th and 10th start, the logo otherwise.
    void Start() override;

    void ShowLogo();
    void PrepareGridEnd();
    void ShowFirstGame();
    void ShowNextGame();
    void ShowPrevGame();
    void ShowCurrentGame();
    // The current game selected as ShowCurrentGame selects it, without making its preview: for a
    // game about to start at once, which would destroy the preview again.
    void SelectCurrentGame();
    void HideCurrentGame();
    void SwitchSelectGameStatus();
    std::string GetGPGSIds() const;

    bool IsShowingLogo() const { return showingLogoCourtine.IsRunning(); }
    int IndexGame() const { return indexGame; }
    // The preview shown now, or nullptr.
    Preview* CurrentPreview() const { return currentMenu.Get(); }

    std::vector<std::unique_ptr<Preview>> listGame;
    Object* number { nullptr };
    Object* gridMino { nullptr };

private:
    static std::string PreviewFile(int game);
    void LoadNumber(const SetupData& data);
    void LoadPreviews(const SetupData& data);
    void BuildGridMino(const SetupData& data);
    void ShowPreviewOfIndex();
    Routine ShowLogoProcess();

    ObjectHandle<Preview> currentMenu;
    RoutineHandle showingLogoCourtine;
    bool prepareGridEnd { false };
    int indexGame { 0 };
};

} // namespace pixelora
