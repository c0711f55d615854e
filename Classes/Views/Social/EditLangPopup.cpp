/*
 * Lets the player pick the interface language from the rows under mainContainer, where each row's
 * button carries its language as the node tag. A press moves the mark and records chosenLanguage,
 * and the application's language changes only through the Save button. Both language fields start
 * from the application's value, and Save is enabled while they differ.
 */
#include "Views/Social/EditLangPopup.h"

#include "Core/Names/Buttons.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Social/ScrollableButton.h"

namespace tavrun {
namespace {

const NamedChild kRowButton{EditLangPopup::kView, "mainContainer/english", "langSelectBtn"};
const NamedChild kRowBase{EditLangPopup::kView, "mainContainer/english", "base"};

constexpr std::uint8_t kSelectedRowOpacity = 120;
constexpr std::uint8_t kRowOpacity = 50;
/// Rows stand on their lower edge and are 40 high; the bar is placed by its middle.
constexpr float kSelectionRise = 20;

} // namespace

EditLangPopup* EditLangPopup::createFromCSB()
{
    EditLangPopupReader::registerReader();
    return loadView<EditLangPopup>();
}

bool EditLangPopup::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("clipContent", clipContent) || offered.bind("selection", selection)
        || offered.bind("saveLangBtn", saveLangBtn) || offered.bind("scrollView", scrollView)
        || offered.bind("mainContainer", mainContainer);
}

void EditLangPopup::initChildren()
{
    ViewUtils::formPopupDesign(clipContent);
    PopupLayer::initChildren();
    scrollView->setScrollBarEnabled(false);
    // Children of the container that hold no language button are passed over.
    for (const engine::Ref<engine::Node>& row : mainContainer->children()) {
        if (auto* button = kRowButton.in<engine::Widget>(row.get())) {
            addScrollableButtonListener(button, this);
        }
    }
    initialize();
}

void EditLangPopup::initialize()
{
    currentLanguage = Application::getCurrentLanguage();
    chosenLanguage = currentLanguage;
    selectLanguage(currentLanguage);
    enableSave(false);
}

void EditLangPopup::selectLanguage(LanguageType language)
{
    for (const engine::Ref<engine::Node>& row : mainContainer->children()) {
        if (const engine::Node* button = kRowButton.in(row.get())) {
            // The tag has to equal the numeric value of the row's LanguageType, both here and
            // where a press casts it back.
            toggleRow(row.get(), button->tag() == static_cast<int>(language));
        }
    }
}

void EditLangPopup::toggleRow(engine::Node* row, bool selected)
{
    if (engine::Node* base = kRowBase.in(row)) {
        base->setOpacity(selected ? kSelectedRowOpacity : kRowOpacity);
    }
    if (selected) {
        // A row at y 80 puts the bar at 100, the middle of its 40. If no row matches the language,
        // the bar stays where it was.
        selection->setY(row->position().y + kSelectionRise);
    }
}

void EditLangPopup::enableSave(bool enabled)
{
    ViewUtils::setButtonState(saveLangBtn, enabled);
}

void EditLangPopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() == Buttons::CLOSE_POPUP_BTN) {
        close();
    } else if (button->name() == "langSelectBtn") {
        chosenLanguage = static_cast<LanguageType>(button->tag());
        selectLanguage(chosenLanguage);
        // Going back to the language in force disables Save again, as there is nothing left to
        // save.
        enableSave(chosenLanguage != currentLanguage);
    } else if (button == saveLangBtn) {
        // The saved choice becomes the new point of comparison.
        currentLanguage = chosenLanguage;
        enableSave(false);
        close();
        // Last: every text on screen, this popup's too, is written anew.
        Application::setCurrentLanguage(chosenLanguage);
    }
}

} // namespace tavrun
