#pragma once
// A private asset folder for the body-file tests: each test writes the small property lists it
// needs, the asset root points there for the test's length and is put back afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/io/asset_root.h"

namespace bodies_test {

namespace fs = std::filesystem;

// A property list whose root dictionary holds `entries` (keys and values as XML).
inline std::string plistDocument(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries + "</dict></plist>\n";
}

class BodyFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("tb_bodies_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        previousRoot = tb::AssetRoot::get().directory();
        tb::AssetRoot::get().setDirectory(dir.string());
        tb::AssetRoot::get().clearMissing();
        tb::setLogQuiet(true);
        tb::Trace::get().clear();
    }
    void TearDown() override {
        tb::AssetRoot::get().setDirectory(previousRoot);
        tb::AssetRoot::get().clearMissing();
        fs::remove_all(dir);
    }

    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    // Warning and error lines logged since the test began.
    static std::vector<std::string> warnings() {
        std::vector<std::string> lines;
        for (const auto& record : tb::Trace::get().ofKind("log"))
            if (record.value("level", "") != "info" && record.value("level", "") != "debug")
                lines.push_back(record.value("message", ""));
        return lines;
    }
    static bool warned(const std::string& part) {
        for (const auto& line : warnings())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    static void clearWarnings() { tb::Trace::get().clear(); }

    fs::path dir;
    std::string previousRoot;
};

} // namespace bodies_test
