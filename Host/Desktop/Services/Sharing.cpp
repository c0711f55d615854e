#include "Core/Config/Deployment.h"
#include "Core/Globals.h"
#include "Engine/Core/Log.h"
#include "Engine/Net/Url.h"
#include "Engine/Storage/Files.h"
#include "Host/Desktop/Services/Services.h"

namespace tavrun::desktop {
namespace {

using Text = Services::Text;

/// A desktop cannot tell whether a browser or a mail program really came up, so the notice gives the address as well.
bool open(Services& host, Text address, std::string_view noticeKey, Text shownAddress)
{
    const bool opened = host.open(address);
    host.methods.later(
        [&host, key = opened ? noticeKey : "HOST_CANNOT_OPEN", shownAddress] { host.notices.show(key, shownAddress); });
    return opened;
}

bool openAddress(Services& host, Text address)
{
    // Some addresses come from the server, and other schemes start other programs.
    if (const auto url = engine::Url::parse(address); url && (url->scheme == "https" || url->scheme == "http")) {
        return open(host, address, "HOST_OPENING_PAGE", address);
    }
    const bool isStorePage = address.starts_with(deployment().storePageUrl);
    host.methods.later(
        [&host, isStorePage] { host.notices.show(isStorePage ? "HOST_NO_STORE_PAGE" : "HOST_CANNOT_OPEN"); });
    return false;
}

void writeMail(Services& host, Text subject, Text body, Text recipient)
{
    const std::string address = fmt::format(
        "mailto:{}?subject={}&body={}", Globals::replaceTokens(engine::percentEncode(recipient), {{"%40", "@"}}),
        engine::percentEncode(subject), engine::percentEncode(Globals::replaceTokens(body, {{"<br>", "\r\n"}})));
    open(host, address, "HOST_OPENING_MAIL", recipient);
}

/// The game takes every picture under the same name, so a shared one is moved to a name of its own: one copy stays.
void savePicture(Services& host, Text picturePath)
{
    engine::Files& files = engine::files();
    std::string path;
    for (int number = 1; path.empty() || files.fileExists(path); ++number) {
        path = fmt::format("{}shared/picture-{}.png", files.writablePath(), number);
    }
    if (const std::string picture = files.read(picturePath); !picture.empty() && files.write(path, picture)) {
        files.removeFile(picturePath);
        engine::log::info("the shared picture is {}", path);
        host.notices.show("HOST_PICTURE_SAVED", path);
    } else {
        host.notices.show("SOMETHING_WENT_WRONG");
    }
}

} // namespace

void serveSharing(Services& host)
{
    using HostClasses::kInvite;
    MethodTable& methods = host.methods;

    methods.add(engine::kEngineSupportClass, "openAddress",
                [&host](Text address) { return openAddress(host, address); });
    methods.add(kInvite, "initiateEmail",
                [&host](Text subject, Text body, Text recipient) { writeMail(host, subject, body, recipient); });
    methods.add(kInvite, "shareScreenshot", [&host](Text path, Text) { savePicture(host, path); });
    methods.add(HostClasses::kFacebook, "shareFacebookPost",
                [&host](Text path, Text, bool) { savePicture(host, path); });
    for (const auto method : {"shareWhatsApp", "shareViaOthers"}) {
        methods.add(kInvite, method, [&host](Text, Text) { host.notices.show("HOST_NO_SHARING"); });
    }
    methods.add(kInvite, "shareViaBranch", [&host](Text, Text, Text, Text) { host.notices.show("HOST_NO_SHARING"); });
}

} // namespace tavrun::desktop
