#include "fuzz/fuzz_program.h"

#include <cstdio>
#include <cstdlib>

namespace korvant::fuzz {

platform::Answer AnsweringMessageBox::show(const std::string&, platform::Buttons buttons, platform::Icon,
                                           const std::string&) {
    using platform::Answer;
    static const Answer kAll[] = {Answer::OK,    Answer::Cancel, Answer::Abort, Answer::Retry,
                                  Answer::Ignore, Answer::Yes,    Answer::No};
    for (unsigned i = 0; i < 7; ++i) {
        const Answer a = kAll[(turn_ + i) % 7];
        if (platform::isButtonOf(a, buttons)) {
            turn_ = (turn_ + i + 1) % 7;
            return a;
        }
    }
    return Answer::OK;
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

} // namespace korvant::fuzz
