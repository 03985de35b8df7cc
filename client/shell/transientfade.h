#pragma once

// Fade of the transient indicator windows (screen number overlays and
// notification pop-ups): every tick the window opacity drops by a tenth of
// itself, and the window goes away once the opacity is below the threshold.
namespace TransientFade {

constexpr int tickMs = 50;
constexpr double hideBelow = 0.02;

// Opacity after one fade tick.
double next(double opacity);

// Whether a window at this opacity is hidden on the next tick instead of
// fading further.
bool isOver(double opacity);

} // namespace TransientFade
