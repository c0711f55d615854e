/*
 * Passes mails and shares on to the host, one call for each, and ignores what tellHost returns.
 * The arguments go by position and nearly all are text, so a swapped pair would still compile and
 * be sent.
 */
#include "Platform/InviteInterface.h"

#include "Engine/Host/HostCall.h"
#include "Platform/HostClasses.h"

namespace tavrun {

using engine::tellHost;
using HostClasses::kInvite;

void InviteInterface::initiateEmail(std::string_view subject, std::string_view body, std::string_view recipient) const
{
    tellHost(kInvite, "initiateEmail", subject, body, recipient);
}

void InviteInterface::shareScreenshot(std::string_view picturePath, std::string_view message) const
{
    tellHost(kInvite, "shareScreenshot", picturePath, message);
}

void InviteInterface::shareFacebookPost(std::string_view picturePath, std::string_view message, bool rewarded) const
{
    // This share goes to the Facebook class, unlike the others here.
    tellHost(HostClasses::kFacebook, "shareFacebookPost", picturePath, message, rewarded);
}

void InviteInterface::shareWhatsApp(std::string_view message, std::string_view title) const
{
    // The message comes before the title, the reverse of the order in dialogAlert and
    // postGameRequest.
    tellHost(kInvite, "shareWhatsApp", message, title);
}

void InviteInterface::shareViaOthers(std::string_view message, std::string_view title) const
{
    tellHost(kInvite, "shareViaOthers", message, title);
}

void InviteInterface::shareViaBranch(std::string_view message, std::string_view title, std::string_view playerId,
                                     std::string_view invitationJson) const
{
    // The invitation travels as JSON text because the JNI side converts only bools, ints and
    // strings.
    tellHost(kInvite, "shareViaBranch", message, title, playerId, invitationJson);
}

} // namespace tavrun
