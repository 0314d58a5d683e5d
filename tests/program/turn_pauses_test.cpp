// The pauses of a whole turn, seen from outside: when its bells and tones start and when its
// picture appears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/readback.h"
#include "tests/program/question_support.h"

namespace {

using question_tests::WatchedDevice;

// A pause of s seconds ends at the first clock reading at least s after its start, in the
// hundredths the clock reports: seen from outside each one lasts from just under s to a
// little over. Drawing and typed-ahead keys take no time of their own.
::testing::AssertionResult lasts(double seen, double seconds, int pauses) {
    const double slack = 0.011 * pauses;
    if (seen >= seconds - slack && seen < seconds + slack + 0.005) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "took " << seen << " s, not " << seconds << " s";
}

// The times at which the picture field first shows a lamp, after each clearing of it.
class PictureWatch {
public:
    explicit PictureWatch(WatchedDevice& device) {
        device.watchers.push_back([this, &device] {
            const bool lamp = any_lamp();
            if (lamp && !shown_) appeared.push_back(device.now());
            shown_ = lamp;
        });
    }
    std::vector<double> appeared;

private:
    // Pictures without silhouette: anything but the field's blue inside its outline.
    static bool any_lamp() {
        if (screen::pixel_attribute(20, 40) != 11 || screen::pixel_attribute(300, 175) != 11) {
            return false;
        }
        for (int y = 41; y < 175; ++y) {
            for (int x = 21; x < 300; ++x) {
                if (screen::pixel_attribute(x, y) != 1) return true;
            }
        }
        return false;
    }
    bool shown_ = false;
};

TEST(TurnPauses, BellsTonesAndPictureKeepTheirTimes) {
    // Scenario 1 in the first turn, every answer right and typed ahead, up to the vessel
    // question of the second turn.
    WatchedDevice device;
    PictureWatch picture(device);
    device.type(" o", 0);
    device.type(" 1101 ");
    testing_support::run_trainer_showing(device, 1);
    ASSERT_EQ(question_tests::sound_letters(device), "BBBBHBHBHBHBBB");
    const auto& sounds = device.sounds();
    auto at = [&sounds](size_t i) { return sounds[i].start; };

    struct Gap {
        const char* what;
        size_t from, to;  // sounds
        double seconds;
        int pauses;
    };
    const Gap gaps[] = {
        {"title bar to silhouette question: the wipe's pause", 0, 1, 0.7, 1},
        {"silhouette answer to continue bar: before and after the picture", 1, 2, 1.5, 2},
        {"vessel list, line by line", 2, 3, 0.2, 10},
        {"vessel right to state prompt: a pause and the list", 4, 5, 0.6, 6},
        {"state right to day-signal prompt", 6, 7, 1.0, 1},
        {"day signal right to fog-signal prompt", 8, 9, 0.75, 1},
        {"fog signal right to the closing bell", 10, 11, 1.0, 1},
        {"closing bell to next-vessel bar", 11, 12, 0.0, 0},
        {"next-vessel bar to the next vessel prompt", 12, 13, 1.7, 12},
    };
    for (const Gap& g : gaps) {
        EXPECT_TRUE(lasts(at(g.to) - at(g.from), g.seconds, g.pauses)) << g.what;
    }

    ASSERT_EQ(picture.appeared.size(), 2u);
    EXPECT_TRUE(lasts(picture.appeared[0] - at(1), 0.5, 1)) << "first picture";
    EXPECT_TRUE(lasts(picture.appeared[1] - at(12), 0.5, 1)) << "second picture";
}

}  // namespace
