/*
 * Deletes cached profile pictures once they are due. expire compares the present with two stored
 * times, one for the whole folder and one for the player's own picture, and renews a time when its
 * step has run.
 */
#include "Startup/PictureCache.h"

#include "Core/Globals.h"
#include "Core/TimeUnits.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Storage/Files.h"

namespace tavrun::PictureCache {
namespace {

constexpr auto kOwnPictureExpiredAt = "vq:d1::login";
constexpr auto kFolderExpiredAt = "vq:d7::login";
constexpr int kOneWeek = 7 * TimeUnits::ONE_DAY;

} // namespace

std::string folder()
{
    return engine::files().writablePath() + "pics";
}

void expire()
{
    UserLocalStorage* storage = UserLocalStorage::getInstance();
    const std::int64_t now = Globals::secondNow();
    if (now - storage->getLongValueForKey(kFolderExpiredAt) >= kOneWeek) {
        engine::files().removeDirectory(folder());
        storage->setLongValueForKey(kFolderExpiredAt, now);
        // The own picture went with the folder. Its time is not renewed, so the daily step may
        // still run on the next call.
        return;
    }
    const std::string ownId = storage->getSnuid();
    // While no id is known, the time stays as it is, so the check is due as soon as there is one.
    if (now - storage->getLongValueForKey(kOwnPictureExpiredAt) > TimeUnits::ONE_DAY && !ownId.empty()) {
        // The id came from outside, and must not lead out of the folder.
        if (engine::isPlainFileName(ownId)) {
            engine::files().removeFile(folder() + "/" + ownId + ".jpg");
        }
        storage->setLongValueForKey(kOwnPictureExpiredAt, now);
    }
}

} // namespace tavrun::PictureCache
