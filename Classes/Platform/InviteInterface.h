#pragma once

#include "Core/Singleton.h"

#include <string_view>

namespace tavrun {

/// Hands texts and pictures to the host, to mail or to share. Nothing is heard of them again.
class InviteInterface final : public Singleton<InviteInterface> {
public:
    void initiateEmail(std::string_view subject, std::string_view body, std::string_view recipient) const;
    void shareScreenshot(std::string_view picturePath, std::string_view message) const;
    void shareFacebookPost(std::string_view picturePath, std::string_view message, bool rewarded) const;
    void shareWhatsApp(std::string_view message, std::string_view title) const;
    void shareViaOthers(std::string_view message, std::string_view title) const;
    /// Shares a deep link that carries the invitation.
    void shareViaBranch(std::string_view message, std::string_view title, std::string_view playerId,
                        std::string_view invitationJson) const;
};

} // namespace tavrun
