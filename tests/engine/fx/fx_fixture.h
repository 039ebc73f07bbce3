#pragma once
// What the effect tests share: a scratch asset folder the tests write their own files into, a
// renderer that records what it is asked to draw, and a particle property-list writer.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"
#include "engine/base/trace.h"
#include "engine/io/asset_root.h"
#include "engine/render/null_renderer.h"
#include "engine/render/texture_cache.h"
#include "tests/engine/io/scratch_dir.h"

namespace tb::test {

class FakeTexture : public Texture {
public:
    FakeTexture(int w, int h, std::string name, bool placeholder) : Texture(w, h, std::move(name), placeholder) {}
};

// Records every texture it makes and every triangle batch it is given.
class RecordingRenderer : public NullRenderer {
public:
    struct Batch {
        const Texture* texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        BlendMode blend;
    };

    TexturePtr loadTexture(const PictureFile& file, std::string&) override {
        loadedPaths.push_back(file.path);
        return std::make_shared<FakeTexture>(8, 8, file.name, false);
    }
    TexturePtr createTexture(const RgbaImage& image, const std::string& name) override {
        createdImages.push_back(image);
        return std::make_shared<FakeTexture>(image.width, image.height, name, false);
    }
    TexturePtr placeholderTexture() override { return placeholder; }
    TexturePtr sizedPlaceholder(int width, int height, const std::string& name) override {
        return std::make_shared<FakeTexture>(width, height, name, true);
    }
    void drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                       BlendMode blend) override {
        batches.push_back({texture, vertices, indices, blend});
    }

    TexturePtr placeholder = std::make_shared<FakeTexture>(16, 16, "", true);
    std::vector<std::string> loadedPaths;
    std::vector<RgbaImage> createdImages;
    std::vector<Batch> batches;
};

// Points the asset root at a fresh folder for one test and puts everything back afterwards.
class FxTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogQuiet(true);
        Trace::get().clear();
        savedRoot_ = AssetRoot::get().directory();
        AssetRoot::get().setDirectory(dir.path().string());
        AssetRoot::get().clearMissing();
        TextureCache::get().setRenderer(nullptr);
        Random::get().seed(1234);
    }
    void TearDown() override {
        AutoreleasePool::get().drain();
        TextureCache::get().setRenderer(nullptr);
        AssetRoot::get().setDirectory(savedRoot_);
        AssetRoot::get().clearMissing();
    }

    // Fixed steps of the frame interval, as the director would give them.
    template <class Stepped> static void runFor(Stepped* node, float seconds) {
        const int steps = int(seconds * 60.f + 0.5f);
        for (int i = 0; i < steps; ++i) node->update(1.f / 60.f);
    }

    void useRenderer() { TextureCache::get().setRenderer(&renderer); }

    bool reported(const std::string& name) const {
        const auto& missing = AssetRoot::get().missingAssets();
        return std::find(missing.begin(), missing.end(), name) != missing.end();
    }

    ScratchDir dir;
    RecordingRenderer renderer;

private:
    std::string savedRoot_;
};

// A Particle Designer file: a still, colourless gravity emitter unless `numbers` says otherwise.
inline std::string particlePlist(const std::map<std::string, double>& numbers,
                                 const std::map<std::string, std::string>& strings = {}) {
    std::map<std::string, double> all = {
        {"emitterType", 0},        {"maxParticles", 50},       {"duration", -1},         {"particleLifespan", 1},
        {"startParticleSize", 10}, {"finishParticleSize", 10}, {"startColorRed", 1},     {"startColorGreen", 1},
        {"startColorBlue", 1},     {"startColorAlpha", 1},     {"finishColorRed", 1},    {"finishColorGreen", 1},
        {"finishColorBlue", 1},    {"finishColorAlpha", 1},    {"blendFuncSource", 770}, {"blendFuncDestination", 1},
    };
    for (const auto& [key, value] : numbers) all[key] = value;
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
)";
    for (const auto& [key, value] : all) xml += "<key>" + key + "</key><real>" + std::to_string(value) + "</real>\n";
    for (const auto& [key, value] : strings) xml += "<key>" + key + "</key><string>" + value + "</string>\n";
    return xml + "</dict></plist>\n";
}

} // namespace tb::test
