/*
 * Keeps the scene tree: a parent owns its children, and an object without a parent can be owned by
 * the world's root list. Positions and rotations are stored relative to the parent, and world
 * values are worked out by climbing the parents on each request. Changes to placement, activity or
 * tree membership also raise the shared change counter. Destruction has two stages: MarkDestroyed
 * ends the life seen by handles and stops routines down the tree, and the destructor later clears
 * the pointer in the shared life record.
 */
#include "core/Object.h"

#include "core/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pixelora {

namespace {

// Turns an offset by a rotation in degrees; quarter turns are exact so cells stay whole.
Vector2 RotateOffset(Vector2 offset, float degrees)
{
    // Most parents are not turned at all.
    if (degrees == 0.0f)
        return offset;
    const float turns = degrees / 90.0f;
    const float wholeTurns = std::nearbyint(turns);
    if (std::fabs(turns - wholeTurns) < 1e-4f) {
        // The added 4 brings negative turns into 0 to 3: -90 degrees gives -1, then 3, so (1, 0)
        // becomes (0, -1).
        const int quarter = ((static_cast<int>(wholeTurns) % 4) + 4) % 4;
        switch (quarter) {
        case 0:
            return offset;
        case 1:
            return { -offset.y, offset.x };
        case 2:
            return { -offset.x, -offset.y };
        default:
            return { offset.y, -offset.x };
        }
    }
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    return { static_cast<float>(offset.x * cosine - offset.y * sine),
        static_cast<float>(offset.x * sine + offset.y * cosine) };
}

} // namespace

Object::Object(std::string name)
    : m_name(std::move(name))
    , m_life(std::make_shared<ObjectLife>())
{
    m_life->object = this;
}

// The copy gets a life record of its own, so handles to the source never lead to it. It starts
// with no parent and outside the world, even when the source is in one.
Object::Object(const Object& other)
    : m_name(other.m_name)
    , m_localPosition(other.m_localPosition)
    , m_localRotation(other.m_localRotation)
    , m_active(other.m_active)
    , m_wantsUpdate(other.m_wantsUpdate)
    , m_life(std::make_shared<ObjectLife>())
{
    m_life->object = this;
}

Object::~Object()
{
    // Stopping a routine goes through the current world, so this is skipped when there is none.
    if (World::CurrentOrNull() != nullptr)
        StopAllRoutines();
    m_life->alive = false;
    m_life->object = nullptr;
}

void Object::EnableUpdate()
{
    m_wantsUpdate = true;
    // Before the object enters the world its registration lists it.
    if (m_inWorld && IsAlive() && !m_updateListed)
        World::Current().ListForUpdate(*this);
}

std::unique_ptr<Object> Object::CloneSelf() const { return std::unique_ptr<Object>(new Object(*this)); }

std::unique_ptr<Object> Object::Clone() const
{
    std::unique_ptr<Object> copy = CloneSelf();
    // Reserves only; AddChild appends the copied children in their old order and sets their
    // parent.
    copy->m_children.reserve(m_children.size());
    for (const auto& child : m_children)
        copy->AddChild(child->Clone());
    return copy;
}

Vector2 Object::WorldPosition() const { return WorldPlacement().position; }

Object::Placement Object::WorldPlacement() const
{
    if (m_parent == nullptr)
        return { m_localPosition, m_localRotation };
    // Each parent's placement once, rather than its rotation again for every level below it.
    return PlacementUnder(m_parent->WorldPlacement());
}

Object::Placement Object::PlacementUnder(const Placement& parent) const
{
    return { parent.position + RotateOffset(m_localPosition, parent.rotation), parent.rotation + m_localRotation };
}

void Object::SetWorldPosition(Vector2 position)
{
    if (m_parent == nullptr) {
        Change(m_localPosition, position);
        return;
    }
    const Placement parent = m_parent->WorldPlacement();
    // Undoes PlacementUnder: with a parent at (2, 0) turned by 90, world (2, 3) gives the offset
    // (0, 3), which turned by -90 is stored as (3, 0).
    Change(m_localPosition, RotateOffset(position - parent.position, -parent.rotation));
}

float Object::WorldRotation() const
{
    if (m_parent == nullptr)
        return m_localRotation;
    return m_parent->WorldRotation() + m_localRotation;
}

bool Object::ActiveInHierarchy() const
{
    for (const Object* object = this; object != nullptr; object = object->m_parent) {
        if (!object->m_active)
            return false;
    }
    return true;
}

Object* Object::AddChild(std::unique_ptr<Object> child)
{
    Object* raw = child.get();
    raw->m_parent = this;
    m_children.push_back(std::move(child));
    // Counted here because the child's own fields keep their values while its world placement may
    // change.
    Changed();
    if (m_inWorld)
        World::Current().RegisterInTree(*raw);
    // A child of a parent destroyed earlier in this frame goes with it, at once.
    if (m_inWorld && !IsAlive())
        raw->MarkDestroyed();
    return raw;
}

std::unique_ptr<Object> Object::DetachFromParent()
{
    if (m_parent != nullptr) {
        auto& siblings = m_parent->m_children;
        auto found = std::find_if(siblings.begin(), siblings.end(),
            [this](const std::unique_ptr<Object>& sibling) { return sibling.get() == this; });
        // Ownership is moved out before the erase; erasing a filled slot would destroy this
        // object.
        std::unique_ptr<Object> self = std::move(*found);
        siblings.erase(found);
        m_parent = nullptr;
        return self;
    }
    if (m_inWorld)
        return World::Current().TakeRoot(*this);
    throw std::logic_error("Object::DetachFromParent: " + m_name + " is owned by nothing");
}

void Object::SetParent(Object* newParent, KeepWorldPosition keep)
{
    if (newParent == m_parent)
        return;
    Changed();
    // Both world values are read while the old parent is still linked, since detaching clears
    // m_parent.
    const Vector2 worldPosition = WorldPosition();
    const float worldRotation = WorldRotation();
    std::unique_ptr<Object> self = DetachFromParent();
    if (newParent != nullptr) {
        self->m_parent = newParent;
        newParent->m_children.push_back(std::move(self));
    } else {
        World::Current().AdoptRoot(std::move(self));
    }
    if (keep == KeepWorldPosition::Yes) {
        // This works against the new parent, which is already linked. With KeepWorldPosition::No
        // the local values stay, so the object may jump on the board.
        SetWorldPosition(worldPosition);
        Change(m_localRotation, worldRotation - (m_parent != nullptr ? m_parent->WorldRotation() : 0.0f));
    }
}

RoutineHandle Object::StartRoutine(Routine routine)
{
    // A destroyed object starts nothing and returns an empty handle, whose IsRunning is false.
    if (!IsAlive())
        return {};
    RoutineScheduler& scheduler = World::Current().Routines();
    auto state = scheduler.Adopt(std::move(routine));
    // Owner and tracking are set before the first step, because that step may start a nested
    // routine that reads the owner, or destroy this object, which has to find the routine in its
    // list to stop it.
    state->owner = m_life;
    RoutineHandle handle(state);
    TrackRoutine(handle);
    scheduler.Step(state);
    return handle;
}

void Object::TrackRoutine(RoutineHandle routine)
{
    // Forget routines that have ended, so a long-lived owner's list stays short.
    std::erase_if(m_routines, [](const RoutineHandle& known) { return !known.IsRunning(); });
    m_routines.push_back(std::move(routine));
}

void Object::StopRoutine(const RoutineHandle& routine)
{
    RoutineHandle copy = routine;
    copy.Stop();
}

void Object::StopAllRoutines()
{
    std::vector<RoutineHandle> routines;
    // The list is emptied first, so changes to m_routines during a Stop do not disturb this loop.
    routines.swap(m_routines);
    for (auto& routine : routines)
        routine.Stop();
}

void Object::MarkDestroyed()
{
    Changed();
    // Cleared before the routines stop, so StartRoutine refuses new ones from here on. The memory
    // stays valid until the owner frees it.
    m_life->alive = false;
    StopAllRoutines();
    for (auto& child : m_children) {
        if (child->IsAlive())
            child->MarkDestroyed();
    }
}

} // namespace pixelora
