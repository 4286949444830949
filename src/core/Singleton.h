#pragma once

#include "core/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace pixelora {

// The class name without its namespace, for naming a fresh single instance.
template<typename T>
std::string ClassNameOf()
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? demangled : typeid(T).name();
    std::free(demangled);
    const auto separator = name.rfind("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

// Access to the one instance of a manager class T (T derives from Object and from Singleton<T>).
template<typename T>
class Singleton {
public:
    // The registered live instance; else the first live one found (and registered); else a fresh
    // default instance named "(singleton) T" that lives for the rest of the run.
    // Like the world it looks in, it belongs to the thread that runs the frame loop: no lock.
    static T& Instance()
    {
        if (T* existing = Find())
            return *existing;
        auto created = std::make_unique<T>();
        created->SetName("(singleton) " + ClassNameOf<T>());
        T* raw = World::Current().Add(std::move(created));
        World::Current().SingletonSlot(Key()) = raw->Handle();
        return *raw;
    }

    // The live instance if there is one; never creates.
    static T* InstanceIfAlive()
    {
        return Find();
    }

private:
    static T* Find()
    {
        World& world = World::Current();
        ObjectHandle<Object>& slot = world.SingletonSlot(Key());
        if (Object* registered = slot.Get())
            return static_cast<T*>(registered);
        if (T* found = world.FindFirst<T>()) {
            slot = found->Handle();
            return found;
        }
        return nullptr;
    }

    static std::size_t Key()
    {
        static const std::size_t key = World::NewSingletonKey();
        return key;
    }
};

} // namespace pixelora
