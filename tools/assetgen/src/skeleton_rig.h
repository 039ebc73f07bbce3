// A character rig for the pack's skeleton exports: bones with their setup placement, parts
// (region attachments, or meshes whose vertices are weighted to bones), IK legs, clipping
// masks, events and animations, and the writer that turns it into the JSON, atlas and page
// picture an editor would export (in the 4.x layout, or the 3.8 one).
#pragma once

#include "tools/assetgen/src/canvas.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tb::assetgen {

using RegionPaint = std::function<void(Canvas&)>;
using ordered_json = nlohmann::ordered_json;

enum class ExportForm { V38, V41 };

// A point in skeleton space, as the setup pose places it.
struct RigPoint {
    double x = 0, y = 0;
};

// Which bones a mesh vertex follows, by weight, given its setup position.
using Binding = std::function<std::vector<std::pair<std::string, double>>(RigPoint)>;

class Rig {
public:
    double texScale = 0.25; // page pixels per skeleton unit

    // `rotation` in degrees; bones come parents first.
    void bone(const std::string& name, const std::string& parent, double x, double y, double length = 0,
              double rotation = 0);
    RigPoint boneOrigin(const std::string& name) const;

    // A slot showing a w x h region centred on (x, y) of its bone (axes of the bone's setup).
    void part(const std::string& slot, const std::string& bone, const std::string& region, double x, double y, double w,
              double h, RegionPaint paint);
    // A slot showing the same rectangle as a cols x rows grid mesh whose vertices follow `binding`.
    void meshPart(const std::string& slot, const std::string& bone, const std::string& region, double x, double y,
                  double w, double h, RegionPaint paint, int cols, int rows, const Binding& binding);
    // A slot clipping the slots after it, up to `endSlot`, to a polygon in its bone's space.
    void clip(const std::string& slot, const std::string& bone, const std::vector<RigPoint>& polygon,
              const std::string& endSlot);

    // Two-bone IK bending the chain parent -> child towards `target`.
    void ik(const std::string& name, const std::string& parent, const std::string& child, const std::string& target,
            bool bendPositive);
    void event(const std::string& name) { events_[name] = ordered_json::object(); }

    // Keys in the 4.x spelling; the 3.8 writer renames what differs.
    void rotate(const std::string& anim, const std::string& bone, const std::vector<std::pair<double, double>>& kv);
    void translate(const std::string& anim, const std::string& bone,
                   const std::vector<std::tuple<double, double, double>>& kv);
    void scale(const std::string& anim, const std::string& bone,
               const std::vector<std::tuple<double, double, double>>& kv);
    // Deform keys for a mesh part: per key, an offset for each grid vertex chosen by `offset`.
    void deform(const std::string& anim, const std::string& slot,
                const std::vector<std::pair<double, std::function<RigPoint(int col, int row)>>>& keys);
    // Each key moves `slot` by `offset` places from its setup index; an empty move restores the setup order.
    void drawOrder(const std::string& anim, const std::vector<std::tuple<double, std::string, int>>& keys);
    void eventKeys(const std::string& anim, const std::string& name, const std::vector<double>& times);

    // Writes <name>.png, <name>.atlas and <name>.json into `outDir`; "" or the reason it failed.
    std::string write(const std::string& name, const std::string& outDir, ExportForm form);
    // Writes only the page, with `density` pixels per atlas pixel (the atlas stays as written).
    std::string writePage(const std::string& name, const std::string& outDir, int density);

private:
    struct Bone {
        std::string name;
        double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0; // setup world transform
    };
    struct Region {
        int w, h;
        RegionPaint paint;
        int x = 0, y = 0;
    };
    struct Mesh {
        int cols = 0, rows = 0;
        std::vector<std::vector<std::pair<int, double>>> weights; // per vertex: (bone, weight)
    };

    const Bone& findBone(const std::string& name) const;
    int boneIndex(const std::string& name) const;
    void addRegion(const std::string& region, double w, double h, RegionPaint paint);
    int pack();
    ordered_json json(ExportForm form) const;

    std::vector<Bone> bones_;
    ordered_json boneJson_ = ordered_json::array();
    ordered_json slots_ = ordered_json::array();
    ordered_json attachments_ = ordered_json::object();
    std::map<std::string, Mesh> meshes_; // by slot
    std::map<std::string, Region> regions_;
    ordered_json ik_ = ordered_json::array();
    ordered_json events_ = ordered_json::object();
    ordered_json animations_ = ordered_json::object();
};

} // namespace tb::assetgen
