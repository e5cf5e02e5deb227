// The portrait layout every page shares: where the top bar, the 3D view, the wizard's screen
// indicator and the pages in the lower part of the screen lie on the 1080 x 1920 reference
// canvas (y up, origin at the bottom left).
//
// Owns: the regions and the few places that more than one content file needs.
// Must not touch: any object; the content files build at these places.
#pragma once

#include "platform/math.h"

namespace tv::layout {

inline constexpr Vec2 canvas_size{1080, 1920};

// The top bar runs along the top edge and is always visible.
inline constexpr float top_bar_h = 150;
inline constexpr float top_bar_y = canvas_size.y - top_bar_h * 0.5f;

// The 3D view shows between the top bar and the pages.
inline constexpr float view_top = canvas_size.y - top_bar_h;
inline constexpr float view_bottom = 1160;
inline constexpr float view_centre_y = (view_top + view_bottom) * 0.5f;

// The wizard's screen indicator sits on the lower edge of the view: the current step's name,
// then square taps of 48 dp side by side with no gap between them. Nine of them cannot fit
// on a 360 dp phone, so the row shows `step_arrows_shown` of them around the current step.
// Its taps stand just clear of the buttons in the head of the screens below it.
inline constexpr float indicator_y = 1136;
inline constexpr float step_arrow_side = 144;
inline constexpr int step_arrows_shown = 5;
inline constexpr float step_name_w = canvas_size.x - step_arrows_shown * step_arrow_side;

/// The band of the view in which the front view frames the section: above the indicator and
/// below the top bar's round buttons (a tall screen's extra height adds to its top).
inline constexpr float front_view_bottom = indicator_y + step_arrow_side * 0.5f + 20;
inline constexpr float front_view_top = view_top - 20;

/// The results screen's summary stands on the indicator, clear of its taps.
inline constexpr float summary_bottom = indicator_y + step_arrow_side * 0.5f + 2;

// Pages in the lower part: a wizard screen, or the taller engineering page.
inline constexpr Vec2 screen_place{540, 540};
inline constexpr Vec2 screen_size{1040, 1040};
inline constexpr Vec2 engineering_place{540, 585};
inline constexpr Vec2 engineering_size{1040, 1110};

/// A wizard screen parked beside the visible one, left or right, fully off the canvas.
inline constexpr float screen_park_offset = 1200;

/// How far the whole lower part slides down while the free camera is on: off the canvas, and
/// what waits above the screen until then stays above the tallest screen's top.
inline constexpr float aside_drop = 4000;

/// Padding inside a page and the width its content may use.
inline constexpr float page_pad = 30;
inline constexpr float content_w = screen_size.x - 2 * page_pad;

} // namespace tv::layout
