#include "core/World.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace pixelora {

World::World()
    : m_previous(s_current)
{
    s_current = this;
}

World::~World()
{
    // Objects are freed while this world is still current, so their routines stop here.
    m_roots.clear();
    s_current = m_previous;
}

void World::NoWorld() { throw std::logic_error("no world exists"); }

std::size_t World::NewSingletonKey()
{
    static std::atomic<std::size_t> next { 0 };
    return next++;
}

void World::AddObject(std::unique_ptr<Object> object, Object* parent)
{
    if (parent != nullptr) {
        parent->AddChild(std::move(object));
        return;
    }
    Object& raw = *object;
    m_roots.push_back(std::move(object));
    Object::Changed();
    RegisterInTree(raw);
}

void World::RegisterInTree(Object& object)
{
    const std::uint64_t frame = m_clock.FrameCount();
    object.ForEachInTree([this, frame](Object& member) {
        member.m_inWorld = true;
        member.m_enteredFrame = frame;
        if (member.WantsUpdate() && !member.m_updateListed)
            ListForUpdate(member);
    });
}

void World::ListForUpdate(Object& object)
{
    object.m_updateListed = true;
    if (object.m_updateOrder == 0) {
        object.m_updateOrder = m_nextUpdateOrder++;
        m_updatables.push_back({ object.Handle(), object.m_updateOrder });
        return;
    }
    const auto place = std::lower_bound(m_updatables.begin(), m_updatables.end(), object.m_updateOrder,
        [](const Updatable& listed, std::uint64_t order) { return listed.order < order; });
    const auto index = static_cast<std::size_t>(place - m_updatables.begin());
    m_updatables.insert(place, { object.Handle(), object.m_updateOrder });
    if (!m_updating)
        return;
    // Back in the running pass: behind the handler running now it still runs in this frame, as
    // it would have had it stayed on.
    if (index <= m_updateIndex)
        ++m_updateIndex;
    ++m_updateEnd;
}

Object* World::Instantiate(const Object& objectTemplate, Vector2 position, Object* parent)
{
    std::unique_ptr<Object> copy = objectTemplate.Clone();
    copy->SetLocalPosition(position);
    Object* raw = copy.get();
    AddObject(std::move(copy), parent);
    return raw;
}

void World::Destroy(Object* object)
{
    // A template (never added to the world) is not the game's to destroy.
    if (object == nullptr || !object->IsAlive() || !object->m_inWorld)
        return;
    object->MarkDestroyed();
    m_destroyed.push_back(object->m_life);
}

void World::QueueInput(std::function<void()> event) { m_inputQueue.push_back(std::move(event)); }

void World::RunFrame()
{
    m_clock.BeginFrame();
    m_keyboard.BeginFrame();
    std::vector<std::function<void()>> events;
    events.swap(m_inputQueue);
    for (auto& event : events)
        event();
    m_clock.SettleFrame();
    RunUpdates();
    m_routines.ResumeReady();
    m_routines.ResumeEndOfFrame();
    FreeDestroyed();
}

std::uint64_t World::FramesUntilWork(std::uint64_t limit) const
{
    if (limit <= 1 || !m_inputQueue.empty())
        return 1;
    std::uint64_t soonest = limit;
    for (const Updatable& listed : m_updatables) {
        const Object* object = listed.handle.Get();
        // Switched off, gone or inactive: it runs only once something else has acted.
        if (object == nullptr || !object->m_wantsUpdate || !object->ActiveInHierarchy())
            continue;
        if (!object->m_started)
            return 1;
        soonest = std::min(soonest, std::max<std::uint64_t>(object->FramesUntilUpdateActs(), 1));
        if (soonest == 1)
            return 1;
    }
    return m_routines.FramesUntilReady(soonest);
}

void World::RunUpdates()
{
    // An object's first update comes in the frame after the one it was created in, whether input,
    // a handler or a routine made it, so the player sees where it starts.
    const std::uint64_t frame = m_clock.FrameCount();
    bool anyGone = false;
    m_updating = true;
    m_updateEnd = m_updatables.size();
    for (m_updateIndex = 0; m_updateIndex < m_updateEnd; ++m_updateIndex) {
        Object* object = m_updatables[m_updateIndex].handle.Get();
        if (object == nullptr || !object->m_wantsUpdate) {
            anyGone = true;
            continue;
        }
        if (object->m_enteredFrame >= frame || !object->ActiveInHierarchy())
            continue;
        if (!object->m_started) {
            object->m_started = true;
            object->Start();
            if (!object->IsAlive())
                continue;
        }
        object->Update();
    }
    m_updating = false;
    if (anyGone) {
        std::erase_if(m_updatables, [](const Updatable& listed) {
            Object* object = listed.handle.Get();
            if (object == nullptr)
                return true;
            // Switched off (and not on again since): off the list until it is switched on.
            if (!object->m_wantsUpdate) {
                object->m_updateListed = false;
                return true;
            }
            return false;
        });
    }
}

void World::FreeDestroyed()
{
    while (!m_destroyed.empty()) {
        std::vector<std::shared_ptr<ObjectLife>> destroyed;
        destroyed.swap(m_destroyed);
        for (auto& life : destroyed) {
            // A child freed with its parent earlier in this loop has no object any more.
            if (life->object != nullptr)
                life->object->DetachFromParent();
        }
    }
}

std::unique_ptr<Object> World::TakeRoot(Object& object)
{
    auto found = std::find_if(m_roots.begin(), m_roots.end(),
        [&object](const std::unique_ptr<Object>& root) { return root.get() == &object; });
    if (found == m_roots.end())
        throw std::logic_error("World::TakeRoot: " + object.Name() + " is not a root object");
    std::unique_ptr<Object> taken = std::move(*found);
    m_roots.erase(found);
    return taken;
}

void World::AdoptRoot(std::unique_ptr<Object> object)
{
    object->m_parent = nullptr;
    m_roots.push_back(std::move(object));
}

} // namespace pixelora
