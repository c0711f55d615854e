// Which popup each opener of the social and reward popups shows, and how.

#include "Controllers/PopupController.h"
#include "Views/Social/EditLangPopup.h"

namespace tavrun {

void PopupController::openEditLangPopup()
{
    open<EditLangPopup>();
}

} // namespace tavrun
