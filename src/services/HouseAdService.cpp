/*
 * Serves advertisements from the game's own screen elements. Load sets a flag per format, Show
 * spends the flag of a full-screen format and puts up its card, and EndCard takes the card down
 * and reports Closed. Update, once per frame, applies the banner's visibility and runs the
 * rewarded countdown. Events are raised inside the call that causes them, so the listener runs
 * before Load or Show returns. The flags and the listener are atomics, but the card state and the
 * elements are plain members and belong to one thread.
 */
#include "services/HouseAdService.h"

#include "core/PlayGameStatus.h"
#include "data/Config.h"
#include "platform/Log.h"
#include "screen/IntroductionMenu.h"
#include "screen/UITree.h"

namespace pixelora {

HouseAdService::HouseAdService()
    : Object("HouseAdService")
{
    EnableUpdate();
    FindElements();
}

// Runs once, from the constructor, so the tree has to be current by then. Without one every
// element stays null, which is why each use below checks first.
void HouseAdService::FindElements()
{
    UITree* tree = UITree::CurrentOrNull();
    if (tree == nullptr)
        return;
    bannerAd = tree->Find("bannerAd");
    interstitialAd = tree->Find("interstitialAd");
    interstitialAdTitle = tree->Find("interstitialAdTitle");
    interstitialAdPreview = tree->Find("interstitialAdPreview");
    rewardedAd = tree->Find("rewardedAd");
    rewardedAdCountDown = tree->Find("rewardedAdCountDown");
    closeAd = tree->FindButton("closeAd");
    tree->Bind("CloseAd", [this] { CloseAd(); });
}

void HouseAdService::Initialize(const std::string&) { }

void HouseAdService::Raise(AdFormat format, AdEvent event)
{
    // One load into a local: the test and the call use the same pointer even if SetListener runs
    // in between.
    if (AdListener* listener = m_listener.load())
        listener->OnAdEvent(format, event);
}

void HouseAdService::Load(AdFormat format, const std::string&, const AdRequest&)
{
    const bool succeeds = Config::Get("ads", "ready") != "none";
    // Stored before the event goes out, so a listener that asks IsLoaded from inside it sees the
    // new state.
    m_loaded[Index(format)].store(succeeds);
    if (!succeeds)
        Log::Write("Ad failed to load: no house advertisement available");
    Raise(format, succeeds ? AdEvent::Loaded : AdEvent::FailedToLoad);
}

bool HouseAdService::IsLoaded(AdFormat format) const { return m_loaded[Index(format)].load(); }

void HouseAdService::Show(AdFormat format)
{
    // The banner is no card: this only clears the hidden flag, and the next Update shows it if it
    // is also loaded.
    if (format == AdFormat::Banner) {
        m_bannerHidden.store(false);
        return;
    }
    // The card test comes first, so a refused Show keeps the load. The exchange then uses it up:
    // each card needs a Load of its own.
    if (m_card != Card::None || !m_loaded[Index(format)].exchange(false))
        return;
    Raise(format, AdEvent::Opening);
    if (format == AdFormat::Interstitial)
        ShowInterstitialCard();
    else
        ShowRewardedCard();
}

void HouseAdService::Hide(AdFormat format)
{
    if (format == AdFormat::Banner)
        m_bannerHidden.store(true);
}

void HouseAdService::Destroy(AdFormat format) { m_loaded[Index(format)].store(false); }

void HouseAdService::ShowInterstitialCard()
{
    m_card = Card::Interstitial;
    // Promote the games in turn, never the one just played.
    const IntroductionMenu* introduction = IntroductionMenu::InstanceIfAlive();
    const int played = introduction != nullptr ? introduction->IndexGame() : 0;
    // The offset from the played game runs from 1 to gameCount - 1, so it never comes back to that
    // game. With 19 games, game index 4 played and 20 cards shown: 20 % 18 = 2, and (4 + 1 + 2) %
    // 19 = 7.
    const int promoted = (played + 1 + m_cardsShown % (gameCount - 1)) % gameCount;
    ++m_cardsShown;
    if (introduction != nullptr && promoted < static_cast<int>(introduction->listGame.size())) {
        const Preview& preview = *introduction->listGame[static_cast<std::size_t>(promoted)];
        if (interstitialAdTitle != nullptr)
            interstitialAdTitle->SetText(preview.title);
        if (interstitialAdPreview != nullptr) {
            std::string picture;
            for (const std::string& row : preview.frameRows.front())
                picture += (picture.empty() ? "" : "\n") + row;
            interstitialAdPreview->SetText(picture);
        }
    }
    if (interstitialAd != nullptr)
        interstitialAd->Show();
    if (closeAd != nullptr)
        closeAd->Show();
}

void HouseAdService::ShowRewardedCard()
{
    m_card = Card::Rewarded;
    m_framesLeft = rewardedFrames;
    ShowRewardedCountDown();
    if (rewardedAd != nullptr)
        rewardedAd->Show();
    if (closeAd != nullptr)
        closeAd->Show();
}

void HouseAdService::ShowRewardedCountDown()
{
    // Rounds up to whole seconds: 300 and 241 frames both show 5, 240 shows 4, and 0 appears only
    // at the very end.
    if (rewardedAdCountDown != nullptr)
        rewardedAdCountDown->SetText(std::to_string((m_framesLeft + 59) / 60));
}

void HouseAdService::EndCard()
{
    // The state is cleared and the elements hidden before Closed is raised, so a listener may show
    // another card from inside the event. With no card up, nothing is raised.
    const Card ended = m_card;
    m_card = Card::None;
    if (interstitialAd != nullptr)
        interstitialAd->Hide();
    if (rewardedAd != nullptr)
        rewardedAd->Hide();
    if (closeAd != nullptr)
        closeAd->Hide();
    if (ended == Card::Interstitial)
        Raise(AdFormat::Interstitial, AdEvent::Closed);
    else if (ended == Card::Rewarded)
        Raise(AdFormat::RewardedVideo, AdEvent::Closed);
}

void HouseAdService::CloseAd() { EndCard(); }

std::uint64_t HouseAdService::FramesUntilUpdateActs() const
{
    // A rewarded card counts down every frame; otherwise only the banner's loaded or hidden flag
    // (set from any thread) changes what the handler does.
    if (m_card == Card::Rewarded)
        return 1;
    if (bannerAd != nullptr && bannerAd->ShownSelf() != (m_loaded[Index(AdFormat::Banner)].load() && !m_bannerHidden.load()))
        return 1;
    return noFrameSoon;
}

void HouseAdService::Update()
{
    if (bannerAd != nullptr)
        bannerAd->SetShown(m_loaded[Index(AdFormat::Banner)].load() && !m_bannerHidden.load());
    if (m_card != Card::Rewarded)
        return;
    --m_framesLeft;
    // The whole seconds shown change only when a second has run out.
    if (m_framesLeft % 60 == 0)
        ShowRewardedCountDown();
    // Rewarded goes out before the Closed that EndCard raises, so the listener knows of the reward
    // when the card closes.
    if (m_framesLeft <= 0) {
        Raise(AdFormat::RewardedVideo, AdEvent::Rewarded);
        EndCard();
    }
}

} // namespace pixelora
