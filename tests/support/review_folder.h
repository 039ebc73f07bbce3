#pragma once
// Where a review-picture program (run by hand, not a test of the suite) writes: the folder an
// environment variable names, "<folder>/<prefix><state>_<shape>.png". Without the variable the
// program skips its cases, so a plain run writes nothing.
//   void SetUp() override { if (!Folder.Open()) GTEST_SKIP() << Folder.Hint(); }

#include <cstdlib>
#include <string>
#include <utility>

namespace tb::test {

struct Review_Folder {
    Review_Folder(const char* variable, std::string prefix) : Variable(variable), Prefix(std::move(prefix)) {}

    const char* Variable;
    std::string Prefix;
    std::string Dir;

    bool Open() {
        const char* dir = std::getenv(Variable);
        if (dir) Dir = dir;
        return dir != nullptr;
    }
    std::string Hint() const { return std::string("set ") + Variable + " to write the pictures"; }
    std::string PathOf(const std::string& state, const std::string& shape) const {
        return Dir + "/" + Prefix + state + "_" + shape + ".png";
    }
};

} // namespace tb::test
