#pragma once
// A behaviour that one object of the app carries, found from anywhere: `Instance()` is the
// remembered one, or the first behaviour of type T in the open scenes (then remembered).
// None is an error line: the type's name followed by "is nothing".
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace Qos {

template <class T>
class QosSingleton {
public:
    static T* Instance() {
        if (!instance) {
            eng::World* world = eng::World::current();
            instance = world ? world->findFirst<T>(true) : nullptr;
            if (!instance) eng::log::error(std::string(T::SingletonName) + "is nothing");
        }
        return instance.get();
    }

protected:
    static inline eng::Ref<T> instance;
};

}  // namespace Qos
