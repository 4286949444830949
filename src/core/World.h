#pragma once

#include "core/GameClock.h"
#include "core/Keyboard.h"
#include "core/Object.h"
#include "core/RoutineScheduler.h"

#include <functional>
#include <memory>
#include <vector>

namespace pixelora {

// The scene and its frame loop: root objects, the game clock, the routines, the keyboard and
// the queue of input events. One world is current at a time (tests make their own).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Asked for in nearly every handler and routine step: inline.
    static World& Current()
    {
        if (s_current == nullptr) [[unlikely]]
            NoWorld();
        return *s_current;
    }
    static World* CurrentOrNull() { return s_current; }

    GameClock& Clock() { return m_clock; }
    const GameClock& Clock() const { return m_clock; }
    RoutineScheduler& Routines() { return m_routines; }
    Keyboard& Input() { return m_keyboard; }

    // Takes ownership of a new object (and its children) under parent, or as a root object.
    template<typename T>
    T* Add(std::unique_ptr<T> object, Object* parent = nullptr)
    {
        T* raw = object.get();
        AddObject(std::unique_ptr<Object>(std::move(object)), parent);
        return raw;
    }
    template<typename T, typename... Arguments>
    T* Create(Arguments&&... arguments)
    {
        return Add(std::make_unique<T>(std::forward<Arguments>(arguments)...));
    }
    // A deep copy of a template at a position (local to parent).
    Object* Instantiate(const Object& objectTemplate, Vector2 position, Object* parent = nullptr);

    // Takes effect at once for the game (the object and its children stop being alive, found and
    // drawn, their routines stop); memory is freed at the end of the frame.
    void Destroy(Object* object);
    void Destroy(const ObjectHandle<Object>& object) { Destroy(object.Get()); }

    // Runs in the next frame, after the clock has advanced and before the per-frame handlers.
    void QueueInput(std::function<void()> event);

    // One frame: deliver input, per-frame handlers, routines, free what was destroyed.
    void RunFrame();

    // The frames from the end of this one until the first in which anything may happen (1: the
    // next one), at most `limit`: every frame before it would change nothing, so a front end may
    // run them all at that one's time. 1 while input is queued or a per-frame handler is on that
    // acts every frame (see Object::FramesUntilUpdateActs); otherwise the soonest routine (a wait
    // for seconds foreseen exactly; a condition, checked every frame, counts as the next frame).
    std::uint64_t FramesUntilWork(std::uint64_t limit) const;

    const std::vector<std::unique_ptr<Object>>& Roots() const { return m_roots; }

    template<typename Function>
    void ForEachLiveObject(Function&& function)
    {
        for (std::size_t index = 0; index < m_roots.size(); ++index) {
            m_roots[index]->ForEachInTree([&](Object& object) {
                if (object.IsAlive())
                    function(object);
            });
        }
    }

    template<typename T>
    T* FindFirst()
    {
        T* found = nullptr;
        ForEachLiveObject([&](Object& object) {
            if (found == nullptr)
                found = dynamic_cast<T*>(&object);
        });
        return found;
    }

    // Registered single instances by class (see Singleton): each class draws one key for the
    // whole run, so finding its slot is an index, not a hash of the type's name.
    static std::size_t NewSingletonKey();
    ObjectHandle<Object>& SingletonSlot(std::size_t key)
    {
        if (key >= m_singletons.size())
            m_singletons.resize(key + 1);
        return m_singletons[key];
    }

    // The fill sheet every screen animation uses; registered by the selection screen.
    ObjectHandle<Object> fillSheet;

private:
    friend class Object;

    [[noreturn]] static void NoWorld();
    static inline World* s_current { nullptr };

    void AddObject(std::unique_ptr<Object> object, Object* parent);
    void RegisterInTree(Object& object);
    // Puts an object whose handler was switched on into the list of handlers, at its old place.
    void ListForUpdate(Object& object);
    void RunUpdates();
    void FreeDestroyed();
    std::unique_ptr<Object> TakeRoot(Object& object);
    void AdoptRoot(std::unique_ptr<Object> object);

    GameClock m_clock;
    RoutineScheduler m_routines { m_clock };
    Keyboard m_keyboard { m_clock };
    std::vector<std::unique_ptr<Object>> m_roots;
    // The per-frame handlers in the order they run: the order objects first asked for one.
    struct Updatable {
        ObjectHandle<Object> handle;
        std::uint64_t order;
    };
    std::vector<Updatable> m_updatables;
    std::uint64_t m_nextUpdateOrder { 1 };
    // While the handlers run: the one running now and the end of the pass (handlers listed
    // during the pass shift both).
    bool m_updating { false };
    std::size_t m_updateIndex { 0 };
    std::size_t m_updateEnd { 0 };
    std::vector<std::shared_ptr<ObjectLife>> m_destroyed;
    std::vector<std::function<void()>> m_inputQueue;
    std::vector<ObjectHandle<Object>> m_singletons;
    World* m_previous { nullptr };
};

} // namespace pixelora
