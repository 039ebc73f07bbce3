#pragma once
// The test pack with one file replaced: a folder of links to every other file of it (its 2x
// folder among them).

#include <filesystem>
#include <string>

#include "tests/engine/io/scratch_dir.h"

class PackWithOneFileBroken {
public:
    PackWithOneFileBroken(const std::string& name, const std::string& bytes) {
        for (const auto& entry : std::filesystem::directory_iterator(TINDLEBAY_TEST_ASSET_DIR))
            if (entry.path().filename() != name)
                std::filesystem::create_symlink(entry.path(), folder.path() / entry.path().filename());
        folder.write(name, bytes);
    }
    std::string path() const { return folder.path().string(); }

private:
    tb::test::ScratchDir folder;
};
