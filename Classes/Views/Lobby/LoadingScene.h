#pragma once

#include "Core/Values/DynamicValue.h"
#include "Views/Kit/Page.h"
#include "Views/Kit/View.h"

namespace engine {
class Scene;
}

namespace tavrun {

/// The first screen of Ludo and Parcheesi, the page "loginPage". While start-up works through its states it shows the
/// brand, a turning spinner and a loading tip every 4 s; in the login state it logs the player in by itself or offers
/// the social login and the guest button, and it offers a local match on this device. Once start-up is steady it
/// moves to the lobby.
class LoadingScene final : public Page, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"LoadingScene", "loading_scene.csb", "Classes/Views/LoadingScene"};

    /// A scene of its own, with the popup layer over the page, for a road that leaves the main scene behind.
    [[nodiscard]] static engine::Ref<engine::Scene> createScene();
    [[nodiscard]] static LoadingScene* createFromCSB();

    void initChildren() override;
    void reload() override {}
    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

    /// Nothing calls it; kept for a layout whose login buttons wait for something.
    void toggleLoginButton(std::string_view name, bool enabled);

private:
    void responsiveUI();
    void readTips();
    void updateLoadingMessage();
    /// The spinner, or the login buttons and the local match.
    void toggleLoadingSpinner(bool loading);

    void onPreloadStateAchieved();
    void onLoginStateAchieved();
    void loginFB();
    void loginGuest();
    void onFacebookLoginSuccess(const DynamicValue& profile);
    void onFacebookLoginFailed();
    void onFacebookAlertResponse(const DynamicValue& useSocialLogin);
    void onPlayGuest();
    void onPlayOffline();
    static void onBackKey();

    engine::Node* loadingNode = nullptr;
    engine::Node* loginNode = nullptr;
    engine::Button* playOfflineBtn = nullptr;
    engine::Text* tips = nullptr;

    DynamicValueList tipTexts;
    float tipElapsed = 0;
    int preloadReports = 0;
    bool loginStarted = false;
};

using LoadingSceneReader = ViewReader<LoadingScene>;

} // namespace tavrun
