#pragma once
// A stop the system asked for (SIGTERM, SIGINT). The signal handler sets it beside waking
// the loop; work that runs long without returning to the loop (reading a file of many
// megabytes, the trimming of the bookings) looks at it as it goes and ends early, leaving
// every file as a kill there would, so that the loop's shut-down follows at once.
namespace korvant::platform {

void requestStop() noexcept; // async-signal-safe
bool stopRequested() noexcept;
void clearStopRequest() noexcept; // for tests

} // namespace korvant::platform
