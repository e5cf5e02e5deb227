// Behaviours: the app's logic attached to scene objects, called by the scene at its start,
// once per frame and once per fixed step.
//
// Owns: the hook interface and copying a behaviour when its object is cloned.
// Must not touch: the order of the calls (the scene fixes it) or other objects' behaviours.
#pragma once

#include <memory>

namespace tv {

class Object;
class Scene;
class CloneMap;

class Behaviour {
  public:
    virtual ~Behaviour() = default;

    /// Once, before the first frame in which the behaviour's object is active: when the scene
    /// begins, or after a clone has been made.
    virtual void start() {}
    /// Once per rendered frame while the object is active.
    virtual void update() {}
    /// Once per fixed step while the object is active; `dt` is the step's duration (0.02 s).
    virtual void fixed_update(float dt) { (void)dt; }

    /// A copy for a cloned object; handles into the cloned subtree are remapped afterwards.
    virtual std::unique_ptr<Behaviour> clone() const = 0;
    /// Repoints handles that referred into the original subtree at the copy.
    virtual void remap(const CloneMap& map) { (void)map; }

    Object& object() const { return *owner_; }
    Scene& scene() const;
    bool started() const { return started_; }

  private:
    friend class Object;
    friend class Scene;
    Object* owner_ = nullptr;
    bool started_ = false;
};

/// Gives a behaviour its clone() by copy construction.
template <class Derived> class BehaviourOf : public Behaviour {
  public:
    std::unique_ptr<Behaviour> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace tv
