#include "platform/services/random.h"

namespace korvant::platform {

double SeededRandom::next() {
    // 32 random bits over 2^32: never reaches 1, which a floating-point distribution can
    // through rounding.
    return static_cast<double>(engine_()) / 4294967296.0;
}

double SequenceRandom::next() {
    if (values_.empty()) return 0;
    const double v = values_[at_];
    at_ = (at_ + 1) % values_.size();
    return v;
}

} // namespace korvant::platform
