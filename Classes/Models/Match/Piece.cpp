/*
 * Joins and parts two tokens through the leader's pointer and the partner's flag.
 */
#include "Models/Match/Piece.h"

namespace tavrun {

void Piece::setPair(Piece* other)
{
    pair = other;
    other->setSlave(true);
}

void Piece::unPair()
{
    if (pair != nullptr) {
        pair->setSlave(false);
        pair = nullptr;
    }
}

} // namespace tavrun
