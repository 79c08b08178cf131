#pragma once
// Base of everything a checked handle can point at: scene objects and components.
#include <cstdint>
#include <memory>
#include <type_traits>

namespace eng {

class Object;

// Shared by an object and every handle to it; nulled when the object is really gone.
struct Anchor {
    Object* target = nullptr;
};

class Object {
public:
    Object();
    // A copy is a new object: it gets its own anchor and id.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint64_t instanceId() const { return id_; }
    const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

private:
    std::shared_ptr<Anchor> anchor_;
    std::uint64_t id_;
};

// A checked handle. Reads as absent (null) once its object has been destroyed; it never
// dangles. Copying handles is cheap (one shared pointer).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) anchor_ = static_cast<const Object*>(object)->anchor();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return anchor_ && anchor_->target ? static_cast<T*>(anchor_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { anchor_.reset(); }

private:
    std::shared_ptr<Anchor> anchor_;
};

}  // namespace eng
