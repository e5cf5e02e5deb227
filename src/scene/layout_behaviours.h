// Presentation behaviours of the scene: a list and a grid that keep their entries in order as
// entries come and go.
//
// Owns: the placement of a container's children (never their content, activity or number).
// Must not touch: anything the controller decides; these only move objects it does not place.
#pragma once

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/math.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tv {

class Scene;

/// The first of `count` entries from which the rest, `gap` apart, fit into `height` reference
/// pixels, with `label_room` above them when an entry is hidden above; the last entry when
/// none does. `height_of(i)` gives entry i's height. Each height is read once, bottom up: a
/// list of thousands of forces is laid out every frame, so this must stay linear.
template <class HeightOf>
int first_that_fits_to_the_end(std::size_t count, const HeightOf& height_of, float gap,
                               float label_room, float height) {
    const int n = static_cast<int>(count);
    int fits = std::max(0, n - 1);
    float rest = 0; // the entries from f to the end, with the gaps between them
    for (int f = n - 1; f >= 0; --f) {
        rest += height_of(static_cast<std::size_t>(f)) + (f < n - 1 ? gap : 0);
        if (rest + (f > 0 ? label_room : 0) <= height + 0.5f) fits = f;
    }
    return fits;
}

/// Shows the active children of `items` (its own object when unset) as a list in the first
/// open list area: its object goes to the area's top centre and the entries stack downwards
/// in child order, each as tall as its widget, `gap` apart. What does not fit waits off the screen;
/// a vertical drag over the area shows one entry more or less, a new entry is scrolled into view,
/// and the two labels `more_above` and `more_below` (children of its object, if set) tell what is
/// out of view. With no open area the whole list waits at `park` (world).
///
/// The force sub-menus are cloned at their template's place and one list serves the wizard's
/// load screen and the engineering page; this keeps both readable as forces come and go.
class ListLayout : public BehaviourOf<ListLayout> {
  public:
    Handle items;              ///< the object whose children are the entries, at the origin
    float gap = 14;            ///< reference pixels between two entries
    std::vector<Handle> areas; ///< widgets whose rect is a list area, by preference
    Handle more_above, more_below;
    Vec3 park{-10000, -10000, 0};
    int first = 0;                ///< the entry shown at the top
    float drag_threshold = 0.06f; ///< share of the screen height a drag must travel
    float label_room = 44;        ///< height kept for a label where entries are out of view

    void start() override { arrange(); }
    void update() override;
    void remap(const CloneMap& map) override;
    /// Places the list and its entries now.
    void arrange();
    /// The entries (active children other than the two labels), in order.
    std::vector<Object*> entries() const;
    /// The open list area, or nullptr.
    Object* open_area() const;

  private:
    void follow_drag();
    int last_first(const std::vector<Object*>& list, float height) const;

    std::size_t seen_entries_ = 0;
    bool dragging_ = false;
    Vec2 drag_from_;
};

/// A vertical drag or the wheel over a scroll area scrolls it (a sideways drag is left to
/// the wizard); what a grid or a page that scrolls shares.
class ScrollDrag {
  public:
    void follow(const Scene& scene, Object& area);

  private:
    bool pressed_ = false, dragging_ = false;
    Vec2 press_from_;
};

/// Makes its object (a scroll area) scroll through `content_h` reference pixels of content
/// that starts at its top, by a vertical drag or the wheel.
class ScrollArea : public BehaviourOf<ScrollArea> {
  public:
    float content_h = 0;

    void update() override;

  private:
    ScrollDrag drag_;
};

/// Places the active children of its object in a grid of `columns`, row by row in child
/// order, the first cell centred on `first_cell` and the others `pitch` apart (x to the right,
/// y downwards). Custom material buttons are cloned at their template's place; this lines
/// them up after the built-in ones.
///
/// With an `area` (a scroll area whose content holds the grid; unscrolled, the grid's object
/// sits at the origin of the area's parent frame), rows that do not fit are reached by a
/// vertical drag or the wheel over the area, and the area scrolls no farther than the last row.
/// `empty_hint` shows only while the grid holds no more than `hint_until` entries.
class GridLayout : public BehaviourOf<GridLayout> {
  public:
    int columns = 3;
    Vec2 first_cell;
    Vec2 pitch{100, 100};
    Handle area;
    Handle empty_hint;
    int hint_until = 0;
    float margin = 8; ///< reference pixels kept below the last row

    void start() override { arrange(); }
    void update() override;
    void remap(const CloneMap& map) override;
    void arrange();
    /// Where cell `index` lies, relative to the grid's object.
    Vec2 cell(int index) const;

  private:
    ScrollDrag drag_;
};

} // namespace tv
