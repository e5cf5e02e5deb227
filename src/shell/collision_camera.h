// Keeps the orbiting free camera out of the scene's geometry by nudging its pivot a degree
// per frame while short rays from the camera hit something.
//
// Owns: its three ray results of the current frame.
// Must not touch: the camera itself; it turns the pivot only.
#pragma once

#include "platform/behaviour.h"
#include "platform/handle.h"

namespace tv {

class Collisioncamera : public BehaviourOf<Collisioncamera> {
  public:
    Handle center;
    bool touchceiling = false, touchground = false, touch = false;

    void update() override;
};

} // namespace tv
