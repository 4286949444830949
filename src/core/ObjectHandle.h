#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace pixelora {

class Object;

// Shared by an object and every handle to it; outlives the object so a handle can tell
// that its object is gone.
struct ObjectLife {
    Object* object { nullptr };
    bool alive { true };
};

// A reference to a scene object that knows when the object has been destroyed.
// Get() answers nullptr from the moment Destroy() is called, not only once memory is freed.
template<typename T>
class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(std::nullptr_t) { }
    explicit ObjectHandle(std::shared_ptr<ObjectLife> life)
        : m_life(std::move(life))
    {
    }
    template<typename U>
    ObjectHandle(const ObjectHandle<U>& other)
        : m_life(other.Life())
    {
        static_assert(std::is_convertible_v<U*, T*>);
    }

    T* Get() const
    {
        if (!m_life || !m_life->alive || m_life->object == nullptr)
            return nullptr;
        return static_cast<T*>(m_life->object);
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() { m_life.reset(); }
    const std::shared_ptr<ObjectLife>& Life() const { return m_life; }

private:
    std::shared_ptr<ObjectLife> m_life;
};

} // namespace pixelora
