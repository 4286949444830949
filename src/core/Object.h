#pragma once

#include "core/ObjectHandle.h"
#include "core/Routine.h"
#include "core/Vector2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pixelora {

// A scene object: a name, a position in board units, a rotation in degrees, a parent,
// children it owns, an active flag and the routines it runs. Copies are made from
// templates with Clone() (see World::Instantiate).
class Object {
public:
    explicit Object(std::string name = "Object");
    virtual ~Object();

    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // Position and rotation relative to the parent (or the world for a root object).
    Vector2 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector2 position) { Change(m_localPosition, position); }
    float LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees) { Change(m_localRotation, degrees); }
    void Translate(Vector2 offset) { Change(m_localPosition, m_localPosition + offset); }
    // Turns the object about its own position.
    void Rotate(float degrees) { Change(m_localRotation, m_localRotation + degrees); }

    Vector2 WorldPosition() const;
    void SetWorldPosition(Vector2 position);
    float WorldRotation() const;

    Object* Parent() const { return m_parent; }
    // Moves ownership of this object under newParent (nullptr: the world's root list).
    // Keeps the world position unless told otherwise.
    enum class KeepWorldPosition { Yes, No };
    void SetParent(Object* newParent, KeepWorldPosition keep = KeepWorldPosition::Yes);
    std::size_t ChildCount() const { return m_children.size(); }
    Object* Child(std::size_t index) const { return m_children[index].get(); }
    const std::vector<std::unique_ptr<Object>>& Children() const { return m_children; }
    // Adds an object that is not in any tree yet as the last child. Returns it.
    Object* AddChild(std::unique_ptr<Object> child);

    bool ActiveSelf() const { return m_active; }
    void SetActive(bool active) { Change(m_active, active); }
    // Active and every parent active: what "shown" means for a dot.
    bool ActiveInHierarchy() const;

    // False from the moment the object (or a parent) is destroyed.
    bool IsAlive() const { return m_life->alive; }
    template<typename T = Object>
    ObjectHandle<T> Handle() const
    {
        return ObjectHandle<T>(m_life);
    }

    virtual bool IsDot() const { return false; }

    // Counts, over every object there is, the changes that can move, show or hide a dot: a
    // position, rotation or active flag given a new value, a new parent, an object added to a tree
    // or destroyed. Unchanged means the lit cells are the ones collected last time.
    static std::uint64_t ChangesOfAll() { return s_changesOfAll; }
    // Runs once, before the object's first per-frame handler (objects that EnableUpdate()).
    virtual void Start() { }
    // The per-frame handler; runs for live, active objects, also while the game clock is stopped.
    virtual void Update() { }
    bool WantsUpdate() const { return m_wantsUpdate; }
    // Derived classes with a per-frame handler call EnableUpdate() in their constructor.
    // Switches the per-frame handler off (an object with nothing to do each frame costs the frame
    // nothing) and on again: switched on, it runs where it ran before in the order of handlers, as
    // if it had stayed on with a handler that did nothing meanwhile. Start() is not run again.
    void EnableUpdate();
    void DisableUpdate() { m_wantsUpdate = false; }
    // While its handler is on: the frames from the end of this one until the first in which its
    // Update may do anything, if nothing else acts before (1: the next frame; `noFrameSoon`: none
    // until something else acts or comes from outside the frame loop). The window sleeps until
    // then, so a handler left on at 1 costs it its sleep: switch it off, or say when it acts.
    // Exact, never late: an answer past a frame that acts makes the window late.
    static constexpr std::uint64_t noFrameSoon { UINT64_MAX };
    virtual std::uint64_t FramesUntilUpdateActs() const { return 1; }

    // Starts a routine owned by this object; its first step runs inside this call.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();
    // Adds a routine started elsewhere to the ones this object stops with itself.
    void TrackRoutine(RoutineHandle routine);

    // Deep copy: this object with copies of all its children; routines are not copied.
    std::unique_ptr<Object> Clone() const;

    // Depth-first, parents before children.
    template<typename Function>
    void ForEachInTree(Function&& function)
    {
        function(*this);
        for (std::size_t index = 0; index < m_children.size(); ++index)
            m_children[index]->ForEachInTree(function);
    }
    // The same walk, handing each object its world position too: worked out from its parent's on
    // the way down rather than from the root again for every object.
    template<typename Function>
    void ForEachInTreeWithWorldPosition(Function&& function)
    {
        WalkPlaced(WorldPlacement(), function);
    }

protected:
    // Copies the object's own fields, not its children, routines or identity.
    Object(const Object& other);
    virtual std::unique_ptr<Object> CloneSelf() const;

private:
    friend class World;

    template<typename T>
    void Change(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        ++s_changesOfAll;
    }
    static void Changed() { ++s_changesOfAll; }

    struct Placement {
        Vector2 position;
        float rotation;
    };
    Placement WorldPlacement() const;
    // This object's placement, given its parent's.
    Placement PlacementUnder(const Placement& parent) const;
    template<typename Function>
    void WalkPlaced(const Placement& placement, Function& function)
    {
        function(*this, placement.position);
        for (std::size_t index = 0; index < m_children.size(); ++index)
            m_children[index]->WalkPlaced(m_children[index]->PlacementUnder(placement), function);
    }
    void MarkDestroyed();
    std::unique_ptr<Object> DetachFromParent();

    std::string m_name;
    Vector2 m_localPosition {};
    float m_localRotation { 0.0f };
    bool m_active { true };
    bool m_wantsUpdate { false };
    bool m_inWorld { false };
    bool m_started { false };
    // In the world's list of per-frame handlers (a switched-off one stays there until the list is
    // tidied), and its place in that list's order once it has one (0: none yet).
    bool m_updateListed { false };
    std::uint64_t m_updateOrder { 0 };
    // The frame in which the object entered the world; its first per-frame handler runs in a later one.
    std::uint64_t m_enteredFrame { 0 };
    Object* m_parent { nullptr };
    std::vector<std::unique_ptr<Object>> m_children;
    std::vector<RoutineHandle> m_routines;
    std::shared_ptr<ObjectLife> m_life;
    static inline std::uint64_t s_changesOfAll { 0 };
};

// Derived classes declare their copy for templates with this.
#define PIXELORA_CLONEABLE(Type)                                        \
protected:                                                              \
    std::unique_ptr<::pixelora::Object> CloneSelf() const override      \
    {                                                                   \
        return std::unique_ptr<::pixelora::Object>(new Type(*this));   \
    }                                                                   \
                                                                        \
public:

} // namespace pixelora
