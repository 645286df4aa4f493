#include "fuzz/fuzz_program.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace korvant::fuzz {

namespace {

// A data folder of the process's own, in memory where the system offers one: the program
// flushes every file it writes, and a disk would make each input wait for it.
struct Folder {
    std::filesystem::path path;
    Folder() {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const auto base = std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        std::random_device rd;
        path = base / ("korvant-fuzz-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    void empty() const {
        for (const auto& e : std::filesystem::directory_iterator(path)) std::filesystem::remove_all(e.path());
    }
};

struct Kept {
    platform::UiContext ui; // the loop and modal host of the input at hand
    program::Windows windows{ui};
    std::vector<platform::Timer*> timers;
    Folder folder;
    Kept() {
        for (const auto& [name, form] : windows.all())
            for (const auto& c : form->controls())
                if (auto* t = dynamic_cast<platform::Timer*>(c.get())) timers.push_back(t);
        windows.snapshot();
    }
};

Kept& kept() {
    static Kept k;
    return k;
}

} // namespace

Surroundings::Surroundings(platform::EventLoop& loop, platform::ModalHost& modal)
    : windows(kept().windows), folder(kept().folder.path) {
    Kept& k = kept();
    k.ui.loop = &loop;
    k.ui.modal = &modal;
    // Every timer counts from the input's time 0 in the order the windows were built, as
    // in windows built for this input alone.
    for (platform::Timer* t : k.timers) t->attach(&loop);
    k.folder.empty();
}

// The windows go back as built when the input is over rather than when the next begins:
// what the input made them hold is freed within the input, so that the fuzzer's count of
// allocations and frees per input sees no leak where there is none.
Surroundings::~Surroundings() {
    Kept& k = kept();
    for (platform::Timer* t : k.timers) t->attach(nullptr);
    k.ui.loop = nullptr;
    k.windows.restore();
    k.ui.modal = nullptr;
}

void ClosingModalHost::runModal(platform::Form& f) {
    if (!f.unload()) f.hide();
}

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
