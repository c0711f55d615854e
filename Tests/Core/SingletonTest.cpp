#include "Core/Singleton.h"

#include <gtest/gtest.h>

namespace tavrun {
namespace {

struct Ledger : Singleton<Ledger> {
    int entries = 0;
};

/// Asks for itself while it is set up, and for another singleton as it goes.
struct Clerk : engine::RefCounted, Singleton<Clerk> {
    ~Clerk() override { ++Ledger::getInstance()->entries; }
    void onCreated() { foundItself = sharedController() == this; }

    bool foundItself = false;
};

TEST(Singleton, DestroyingAllGoesOnUntilNoneIsLeft)
{
    EXPECT_TRUE(Clerk::sharedController()->foundItself);
    Ledger::getInstance()->entries = 5;
    engine::keepForThisFrame(Clerk::sharedController());

    destroyAllSingletons();

    EXPECT_EQ(Clerk::existing(), nullptr);
    EXPECT_EQ(Ledger::existing(), nullptr);
    EXPECT_EQ(Ledger::getInstance()->entries, 0);
    Ledger::reset();
}

} // namespace
} // namespace tavrun
