// How hard a drawn frame tries: the window favours smooth motion, pictures favour edges.
//
// Owns: the choice of quality a caller can ask for.
// Must not touch: anything; it is a plain enumeration.
#pragma once

namespace tv::desktop {

enum class DrawQuality {
    Adaptive, ///< the window: smooth while the picture moves, multisampled when it holds still
    Best,     ///< pictures: always multisampled where the driver offers it
};

} // namespace tv::desktop
