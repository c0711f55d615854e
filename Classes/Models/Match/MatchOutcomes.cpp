/*
 * Keeps one unowned, process-wide pointer; while it is null, each call to current looks up the
 * shared controller afresh.
 */
#include "Models/Match/MatchOutcomes.h"

#include "Controllers/Match/GameController.h"

namespace tavrun {
namespace {

MatchOutcomes* standIn = nullptr;

} // namespace

MatchOutcomes& MatchOutcomes::current()
{
    return standIn != nullptr ? *standIn : *GameController::sharedController();
}

void MatchOutcomes::replace(MatchOutcomes* replacement)
{
    standIn = replacement;
}

} // namespace tavrun
