#pragma once
// The bitmap resources the link shows, by number.
namespace korvant::link::pictures {

inline constexpr int kFirstFrame = 101;            // 101..108: the activity animation
inline constexpr int kAsked = 109;                 // a terminal asked and not yet answered; a module NAK
inline constexpr int kRadioSynchronised = 113;
inline constexpr int kRadioNotSynchronised = 114;
inline constexpr int kZoneOn = 120;
inline constexpr int kZoneOff = 121;
inline constexpr int kLinkDown = 123;              // the link does not work
inline constexpr int kZoneFault = 124;
inline constexpr int kManualClosed = 125;          // manual door states 1 to 3
inline constexpr int kManualOpen = 126;            // manual door states 4 to 6

} // namespace korvant::link::pictures
