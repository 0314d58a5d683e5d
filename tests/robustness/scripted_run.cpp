// The whole trainer on the scripted device, played by a student for a few list cycles: right
// and wrong answers, the key a, random keys, Escape and n at the prompts; it ends by Escape
// at a question. Then a round of practice seen from every side, which keeps its record and asks
// the side question first. Exit code 0 when both rounds went as they should. Made to be watched
// by memory checkers; with a file name it also writes the last screen as a PNG.
#include <cstdio>
#include <string>

#include "tests/robustness/student/random_student.h"
#include "tests/support/picture.h"

namespace {

// Plays one round and tells how it went; false where it did not go as it should.
bool play_round(const char* name, const robustness::StudentOptions& options) {
    robustness::RandomStudent student(options);
    const robustness::RunReport report = student.play();
    for (const std::string& fault : report.faults)
        std::fprintf(stderr, "%s: fault: %s\n", name, fault.c_str());
    std::printf(
        "%s: %d draws, %d turns completed, %d list cycles, %d keys (%d random, %d wrong "
        "answers, %d new pictures), %.1f virtual seconds\n",
        name, report.draws, report.turns_completed, report.cycles_completed, report.keys,
        report.noise_keys, report.wrong_answers, report.new_pictures, report.virtual_seconds);
    if (report.end != robustness::RunEndKind::escape_at_question) {
        std::fprintf(stderr, "scripted_run: the %s round did not end by Escape at a question\n",
                     name);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: scripted_run [last-screen.png]\n");
        return 2;
    }
    robustness::StudentOptions options;
    options.seed = 4;
    options.draws_to_play = 40;
    options.new_picture = 0.08;
    options.escape_at_bar = 0.15;
    options.confirm_quit = 0;
    options.escape_noise = 0;
    bool went_well = play_round("faithful", options);
    options.every_side = true;
    options.practice = true;
    went_well = play_round("every side, practice", options) && went_well;

    if (argc == 2 && !testing_support::write_png(argv[1], testing_support::current_image())) {
        std::fprintf(stderr, "scripted_run: cannot write %s\n", argv[1]);
        return 1;
    }
    return went_well ? 0 : 1;
}
