#pragma once

#include "Core/Language/Application.h"
#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"

namespace engine {
class ScrollView;
} // namespace engine

namespace tavrun {

/// The interface languages, one row each, with the one in force marked. Saving another switches every text on screen
/// at once.
class EditLangPopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"EditLangPopup", "edit_lang_popup.csb",
                                           "Classes/Views/Popups/EditLangPopup"};
    [[nodiscard]] static EditLangPopup* createFromCSB();

    void initChildren() override;
    /// Marks the language in force. A choice that was not saved is forgotten, so Save starts disabled.
    void initialize();

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void selectLanguage(LanguageType language);
    void toggleRow(engine::Node* row, bool selected);
    void enableSave(bool enabled);

    engine::Node* clipContent = nullptr;
    engine::Sprite* selection = nullptr;
    engine::Button* saveLangBtn = nullptr;
    engine::ScrollView* scrollView = nullptr;
    engine::Node* mainContainer = nullptr;

    LanguageType currentLanguage = LanguageType::English;
    LanguageType chosenLanguage = LanguageType::English;
};

using EditLangPopupReader = ViewReader<EditLangPopup>;

} // namespace tavrun
