// The press highlight of option buttons: a white background that grows sideways from the
// finger, then rests beside the button; one highlight per graveyard at a time. The same
// behaviour reads a custom material button's number when it is pressed.
//
// Owns: its two highlight copies (which live under the graveyard, not the button).
// Must not touch: the button's own look or any other button's state.
#pragma once

#include "platform/behaviour.h"
#include "platform/handle.h"

namespace tv {

class Spawnwhitebackground : public BehaviourOf<Spawnwhitebackground> {
  public:
    Handle whitebackgroundprefab;
    Handle slidedependentParentgraveyard;
    float growtime = 2;
    int outnumber = -2;
    Handle mainscriptobj;

    void start() override;
    void fixed_update(float dt) override;
    /// The button's press: clears the graveyard and starts a new highlight.
    void spawnwhitebackgroundbtn();
    /// A custom material button's press: chooses material number <object name>.
    void getnewmaterialproperties();

    bool growing() const { return activategrowwhite; }
    Object* growing_copy() const { return growwhitebackground.get(); }
    Object* resting_copy() const { return whitebackground.get(); }

  private:
    Handle whitebackground;
    Handle growwhitebackground;
    float currentlerptime = 0;
    bool activategrowwhite = false;
};

} // namespace tv
