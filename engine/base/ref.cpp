/*
 * Deletes an object when its last reference is released, directly or by the pool's drain.
 */
#include "engine/base/ref.h"

namespace tb {

void Ref::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

void Ref::autorelease() { AutoreleasePool::get().add(this); }

AutoreleasePool& AutoreleasePool::get() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    std::vector<Ref*> batch;
    // release may run destructors that add to pending_, so the loop walks its own vector.
    batch.swap(pending_);
    for (Ref* object : batch) object->release();
}

int64_t& LiveObjects::nodes() {
    static int64_t count = 0;
    return count;
}

} // namespace tb
