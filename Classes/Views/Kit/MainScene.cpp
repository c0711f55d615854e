/*
 * Switches between pages by name and gives the popup layer its place on screen. openPage closes
 * the popups, puts the old page away in leavePage, then takes the new one from the cache or has
 * createNewPage build it. pageName and activePage are set and cleared together. The popup layer
 * comes from PopupController, so it is added on entry and taken out again on exit.
 */
#include "Views/Kit/MainScene.h"

#include "Controllers/LobbyController.h"
#include "Controllers/PopupController.h"
#include "Core/Names/PageNames.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Stage.h"
#include "Views/Kit/Page.h"
#include "Views/Lobby/LoadingScene.h"
#include "Views/Lobby/LobbyPage.h"
#include "Views/Match/LudoBoard.h"
#include "Views/Match/ParcheesiBoard.h"
#include "Views/Word/GamePage.h"

namespace tavrun {
namespace {

// Higher numbers are drawn later: the sign at 100 covers popups at 99, which cover the page at 1.
constexpr int kPageZ = 1;
constexpr int kPopupsZ = 99;
constexpr int kNetworkSignZ = 100;

} // namespace

MainScene::PageBuilders MainScene::pagesOfThisApp()
{
    return {{PageNames::PAGE_GAME, [](const GameConfig&) -> Page* { return GamePage::createFromCSB(); }},
            {PageNames::PAGE_LUDO, [](const GameConfig&) -> Page* { return LudoBoard::createFromCSB(); }},
            {PageNames::PAGE_PARCHEESI, [](const GameConfig&) -> Page* { return ParcheesiBoard::createFromCSB(); }},
            {PageNames::PAGE_LOGIN, [](const GameConfig&) -> Page* { return LoadingScene::createFromCSB(); }},
            {PageNames::PAGE_LOBBY,
             [](const GameConfig&) -> Page* { return LobbyController::sharedController()->createLobby(); }}};
}

MainScene::MainScene() : MainScene(makePages ? makePages() : pagesOfThisApp()) {}

MainScene::MainScene(PageBuilders builders) : builders(std::move(builders)) {}

MainScene::~MainScene() = default;

void MainScene::openPage(std::string_view name, const GameConfig& config, bool reload)
{
    if (!builders.contains(name)) {
        engine::log::warning("there is no page \"{}\"", name);
        return;
    }
    // A stubborn page fails this test even under its own name, so asking for it again drops it and
    // builds a new one.
    if (name == pageName && !activePage->isStubborn()) {
        if (reload) {
            activePage->reload();
        }
        return;
    }

    // The name may belong to this scene or to the page that is leaving.
    std::string nextName(name);
    PopupController::sharedController()->closePopup(true);
    leavePage();
    activePage = fetchPage(nextName, config, reload);
    // If the layout did not load, no page is shown and the name stays empty, so the next request
    // for it tries again.
    if (activePage != nullptr) {
        pageName = std::move(nextName);
        addChild(activePage, kPageZ);
    }
}

void MainScene::leavePage()
{
    // Holds the page until the end of this function, as a stubborn one is not cached and loses its
    // parent below.
    const engine::Ref<Page> page = activePage;
    if (!page) {
        return;
    }
    if (!page->isStubborn()) {
        pageCache[pageName] = page;
    }
    page->removeFromParent(page->isStubborn() ? engine::Cleanup::Stop : engine::Cleanup::Keep);
    activePage = nullptr;
    pageName.clear();
}

// The configuration reaches only a page built here. A cached one comes back as it was left, or
// reloaded if asked; a new one is not reloaded.
Page* MainScene::fetchPage(std::string_view name, const GameConfig& config, bool reload) const
{
    const auto kept = pageCache.find(name);
    if (kept == pageCache.end()) {
        return createNewPage(name, config);
    }
    if (reload) {
        kept->second->reload();
    }
    return kept->second;
}

Page* MainScene::createNewPage(std::string_view name, const GameConfig& config) const
{
    const auto builder = builders.find(name);
    Page* page = builder != builders.end() ? builder->second(config) : nullptr;
    if (page != nullptr) {
        // Cached pages do not pass here, so set-up runs once for each page object.
        page->initChildren();
    }
    return page;
}

void MainScene::setNetworkNode()
{
    // A failed load leaves the pointer null, so a later call tries again.
    if (networkNode != nullptr) {
        return;
    }
    networkNode = engine::layouts::load("network.csb");
    if (networkNode != nullptr) {
        const engine::Size screen = engine::stage().visibleSize();
        // On a screen of 1000 by 2000 the sign stands at (500, 1400).
        networkNode->setPosition({0.5f * screen.width, 0.7f * screen.height});
        networkNode->setVisible(false);
        addChild(networkNode, kNetworkSignZ);
    }
}

void MainScene::onEnter()
{
    Scene::onEnter();
    addChild(PopupController::sharedController()->getBaseLayer(), kPopupsZ);
}

void MainScene::onExit()
{
    // After a full reload the controller is gone, and has taken its layer along.
    if (PopupController* popups = PopupController::existing()) {
        // Taken out with Keep, so that the layer can go on in the next main scene.
        removeChild(popups->getBaseLayer(), engine::Cleanup::Keep);
    }
    Scene::onExit();
}

} // namespace tavrun
