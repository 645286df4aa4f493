#pragma once
// Random numbers as the program uses them: a value r with 0 <= r < 1.
#include <cstdint>
#include <random>
#include <vector>

namespace korvant::platform {

class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0; // 0 <= next() < 1
};

// A reproducible stream from a seed (the real program seeds it from the clock).
class SeededRandom : public Random {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    double next() override;

private:
    std::mt19937 engine_;
};

// The values a test chooses, in order, over and over; 0 when none were given.
class SequenceRandom : public Random {
public:
    explicit SequenceRandom(std::vector<double> values) : values_(std::move(values)) {}
    double next() override;

private:
    std::vector<double> values_;
    std::size_t at_ = 0;
};

} // namespace korvant::platform
