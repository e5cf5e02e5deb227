/*
 * Fades a widget's alpha over time: one call records the start, target and duration, and later
 * steps move alpha by elapsed time.
 */
#include "platform/widget.h"

namespace tv {

void Widget::cross_fade_alpha(float target, float duration) {
    fade_from = alpha;
    fade_to = target;
    fade_elapsed = 0;
    fade_duration = duration;
    if (duration <= 0) alpha = target;
}

void Widget::advance_fade(float dt) {
    if (fade_duration <= 0 || fade_elapsed >= fade_duration) return;
    fade_elapsed += dt;
    alpha = lerp(fade_from, fade_to, fade_elapsed / fade_duration);
}

} // namespace tv
