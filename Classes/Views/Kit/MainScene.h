#pragma once

#include "Engine/Scene/Layer.h"

#include <functional>
#include <map>

namespace tavrun {

class GameConfig;
class Page;

/// The one scene of the running game: a page, and the popups above it. A page that is left is kept by name, with its
/// actions and timers paused, unless it is stubborn.
class MainScene final : public engine::Scene {
public:
    /// By page name; each answers its page, or null when the layout does not load.
    using PageBuilders = std::map<std::string, std::function<Page*(const GameConfig&)>, std::less<>>;

    /// With the pages of this app, or those that `makePages` gives.
    MainScene();
    explicit MainScene(PageBuilders builders);
    ~MainScene() override;

    [[nodiscard]] static PageBuilders pagesOfThisApp();
    /// Gives the pages of each main scene made later; unset, they are this app's. A test may put pages of its own in
    /// the place of those that its app has no views for.
    static inline std::function<PageBuilders()> makePages;

    /// Closes every popup, unless the page is on screen already. An unknown name changes nothing.
    void openPage(std::string_view name, const GameConfig& config, bool reload);
    /// A page that is set up but not yet on screen, or null.
    [[nodiscard]] Page* createNewPage(std::string_view name, const GameConfig& config) const;

    [[nodiscard]] Page* getActivePage() const { return activePage; }
    /// "" while there is no page.
    [[nodiscard]] const std::string& getPageName() const { return pageName; }

    /// Adds the no-connection sign, hidden, above the popups.
    void setNetworkNode();
    void toggleErrorMessage(std::string_view /*message*/) {}
    void initChildren() {}

    void onEnter() override;
    void onExit() override;

private:
    void leavePage();
    [[nodiscard]] Page* fetchPage(std::string_view name, const GameConfig& config, bool reload) const;

    PageBuilders builders;
    std::string pageName;
    Page* activePage = nullptr;
    std::map<std::string, engine::Ref<Page>, std::less<>> pageCache;
    engine::Node* networkNode = nullptr;
};

} // namespace tavrun
