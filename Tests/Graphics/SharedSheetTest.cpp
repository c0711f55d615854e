#include "Engine/Graphics/SharedSheet.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

/// A sheet that fills again and again starts anew each time, which has every text on screen rasterised again and the
/// whole picture drawn anew. So one that fills again soon grows, and then starts anew seldom; one that fills slowly
/// stays small.
TEST(SharedSheetTest, ASheetThatTextsPassOverGrowsAndThenStartsAnewSeldom)
{
    // Five names a shelf, twelve shelves in the first sheet.
    const Bitmap name(200, 40);
    const struct Case {
        const char* what;
        int framesBetweenTexts;
        int frames;
        int height;
        int mostStarts;
    } cases[] = {
        {"a name every frame, as a list scrolls", 1, 1000, 2048, 5},
        {"a name now and then", 12, 2000, 512, 3},
    };
    for (const Case& each : cases) {
        SharedSheet sheet;
        int starts = 0;
        for (int frame = 0; frame < each.frames; ++frame) {
            starts += sheet.makeRoom() ? 1 : 0;
            if (frame % each.framesBetweenTexts == 0) {
                (void)sheet.add(name);
            }
        }
        EXPECT_EQ(sheet.texture()->load().height, each.height) << each.what;
        EXPECT_GE(starts, 1) << each.what;
        EXPECT_LE(starts, each.mostStarts) << each.what;
    }
}

} // namespace
} // namespace engine
