// The property-list reader: any bytes parse or are refused, and every value of what parses
// converts to every type without undefined behaviour.

#include <vector>

#include "engine/io/plist.h"
#include "fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::fuzz::startRun();
    auto root = tb::parsePlist(tb::fuzz::text(data, size), "fuzz.plist");
    if (!root) return 0;
    std::vector<const tb::PlistValue*> pending{&*root};
    while (!pending.empty()) {
        const tb::PlistValue* value = pending.back();
        pending.pop_back();
        (void)value->asInt();
        (void)value->asInt64();
        (void)value->asFloat();
        (void)value->asBool();
        (void)value->asString();
        for (const auto& element : value->elements()) pending.push_back(&element);
        for (const auto& [key, entry] : value->entries()) {
            (void)(*value)[key];
            pending.push_back(&entry);
        }
    }
    return 0;
}
