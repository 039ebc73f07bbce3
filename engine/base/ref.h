#pragma once
// Intrusive reference counting for scene objects. A new object starts with one reference held
// by the autorelease pool, which drops it at the end of the frame unless someone (a parent, the
// director) has taken a reference of its own. Game code keeps plain pointers, as the scene tree
// owns what it shows.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tb {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }
    void release();
    // Hands one reference to the pool, released when the pool drains (end of frame).
    void autorelease();
    uint32_t referenceCount() const { return refCount_; }

protected:
    Ref() = default;

private:
    uint32_t refCount_ = 1;
};

// Deferred releases. Draining happens at one fixed point of the frame, where nothing of any
// object is on the stack, so removing a node from inside its own callback is safe.
class AutoreleasePool {
public:
    static AutoreleasePool& get();
    void add(Ref* object) { pending_.push_back(object); }
    // Releases everything added so far; objects added while draining wait for the next drain.
    void drain();
    size_t pendingCount() const { return pending_.size(); }

private:
    std::vector<Ref*> pending_;
};

// Live-object counter for leak checks in tests (nodes created minus nodes destroyed).
struct LiveObjects {
    static int64_t& nodes();
};

} // namespace tb
