/*
 * Collects a rig call by call as JSON fragments, next to a numeric copy of the bone transforms and
 * mesh weights that later calls calculate with. Calls build on earlier ones: a bone needs its
 * parent, a mesh part the bones its binding names, and a deform the mesh part of its slot.
 * Painting is put off until a page is written, so whatever a paint function refers to must live
 * that long. Writing packs the regions, draws the page, and then describes the same layout in the
 * atlas and the rig in the JSON.
 */
#include "tools/assetgen/src/skeleton_rig.h"
#include "tools/assetgen/src/png_writer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace tb::assetgen {

namespace {

// Exports leave out a time of 0.
ordered_json keyAt(double t) {
    ordered_json k = ordered_json::object();
    // Callers add their values afterwards, so the time stays the first member: 0.5 starts as
    // {"time": 0.5}, 0 as {}.
    if (t) k["time"] = t;
    return k;
}

// Rounded to what an exporter prints, so the files stay small and stable.
double tidy(double v) { return std::round(v * 100) / 100; }

} // namespace

// Records the bone twice: as JSON relative to its parent, and as a transform into skeleton space.
// Zero values are left out of the JSON.
void Rig::bone(const std::string& name, const std::string& parent, double x, double y, double length, double rotation) {
    ordered_json j{{"name", name}};
    if (!parent.empty()) j["parent"] = parent;
    if (length) j["length"] = length;
    if (x) j["x"] = x;
    if (y) j["y"] = y;
    if (rotation) j["rotation"] = rotation;
    boneJson_.push_back(j);
    Bone p; // the root's parent: the skeleton's own space
    // Throws for a parent not added yet, which keeps parents ahead of their children in the list.
    if (!parent.empty()) p = findBone(parent);
    double r = rotation * M_PI / 180, cr = std::cos(r), sr = std::sin(r);
    // Parent transform times local one: (a, b) is where the bone's x axis points, (c, d) its y
    // axis. A root at (10, 0) turned by 90 degrees gets a=0, b=1, c=-1, d=0, so a child at (5, 0)
    // lands on (10, 5).
    Bone w{name,
           p.a * cr + p.c * sr,
           p.b * cr + p.d * sr,
           -p.a * sr + p.c * cr,
           -p.b * sr + p.d * cr,
           p.a * x + p.c * y + p.tx,
           p.b * x + p.d * y + p.ty};
    // Both lists grow together, so an index into bones_ is also the bone's index in the JSON,
    // which mesh vertices refer to.
    bones_.push_back(w);
}

// The reference points into the vector and may dangle after the next bone() call.
const Rig::Bone& Rig::findBone(const std::string& name) const { return bones_[static_cast<size_t>(boneIndex(name))]; }

int Rig::boneIndex(const std::string& name) const {
    // With duplicate names the first bone wins.
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    throw std::runtime_error("rig has no bone '" + name + "'");
}

RigPoint Rig::boneOrigin(const std::string& name) const {
    const Bone& b = findBone(name);
    return {b.tx, b.ty};
}

void Rig::addRegion(const std::string& region, double w, double h, RegionPaint paint) {
    // The first call settles size and painter. Later parts may show the region at another size,
    // since each attachment stores its own width and height.
    if (regions_.count(region)) return; // painted once even when shared
    // Skeleton units become page pixels, at least 4: at the default scale 100 units give 25
    // pixels, while 10 units round to 3 and are raised to 4. The scale is read here, so changing
    // it affects regions added later.
    int pw = std::max(4, static_cast<int>(std::lround(w * texScale)));
    int ph = std::max(4, static_cast<int>(std::lround(h * texScale)));
    regions_[region] = Region{pw, ph, std::move(paint)};
}

void Rig::part(const std::string& slot, const std::string& bone, const std::string& region, double x, double y,
               double w, double h, RegionPaint paint) {
    slots_.push_back({{"name", slot}, {"bone", bone}, {"attachment", slot}});
    // The attachment bears the slot's name and points to the region through "path", which lets
    // several slots share one picture.
    attachments_[slot][slot] = {{"path", region}, {"x", x}, {"y", y}, {"width", w}, {"height", h}};
    addRegion(region, w, h, std::move(paint));
}

void Rig::meshPart(const std::string& slot, const std::string& bone, const std::string& region, double x, double y,
                   double w, double h, RegionPaint paint, int cols, int rows, const Binding& binding) {
    slots_.push_back({{"name", slot}, {"bone", bone}, {"attachment", slot}});
    addRegion(region, w, h, std::move(paint));
    const Bone& own = findBone(bone);
    Mesh mesh{cols, rows, {}};
    ordered_json uvs = ordered_json::array(), vertices = ordered_json::array(), triangles = ordered_json::array();
    // Vertices run row by row from the bottom left, so (col, row) has index row * (cols + 1) +
    // col. The triangles below and deform() both count on this order.
    for (int row = 0; row <= rows; ++row)
        for (int col = 0; col <= cols; ++col) {
            // Spreads the grid evenly around (x, y): 100 units in 4 columns centred on 0 give -50,
            // -25, 0, 25 and 50.
            double lx = x - w / 2 + w * col / cols, ly = y - h / 2 + h * row / rows;
            // Bindings choose by skeleton position, so the point leaves its own bone's space
            // before they are asked.
            RigPoint at{own.a * lx + own.c * ly + own.tx, own.b * lx + own.d * ly + own.ty};
            uvs.push_back(static_cast<double>(col) / cols);
            uvs.push_back(1 - static_cast<double>(row) / rows); // v counts down from the top
            auto weights = binding(at);
            // A weighted vertex is its number of bones, followed by bone index, x, y and weight
            // for each of them.
            vertices.push_back(weights.size());
            std::vector<std::pair<int, double>> entries;
            for (const auto& [boneName, weight] : weights) {
                const Bone& b = findBone(boneName);
                // The bind position is the vertex in that bone's setup space.
                double det = b.a * b.d - b.b * b.c, dx = at.x - b.tx, dy = at.y - b.ty;
                vertices.push_back(boneIndex(boneName));
                // Applies the inverse of the bone's transform. For the bone at (10, 0) turned by
                // 90 degrees, a vertex at (10, 5) becomes (5, 0).
                vertices.push_back(tidy((b.d * dx - b.c * dy) / det));
                vertices.push_back(tidy((-b.b * dx + b.a * dy) / det));
                // Not rounded or normalised: the binding has to supply weights that add up to 1.
                vertices.push_back(weight);
                entries.push_back({boneIndex(boneName), weight});
            }
            // Keeps the bones in the order just written, because deform() must emit its offsets in
            // that same order.
            mesh.weights.push_back(entries);
        }
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            int v = row * (cols + 1) + col, up = v + cols + 1;
            // Splits the cell along its diagonal. With 2 columns the first cell has v=0 and up=3,
            // giving triangles 0, 1, 4 and 0, 4, 3.
            for (int corner : {v, v + 1, up + 1, v, up + 1, up}) triangles.push_back(corner);
        }
    // The hull is the number of vertices on the outer edge: 10 of the 12 in a grid of 3 by 2
    // cells.
    attachments_[slot][slot] = {{"type", "mesh"},       {"path", region},
                                {"uvs", uvs},           {"triangles", triangles},
                                {"vertices", vertices}, {"hull", 2 * (cols + rows)},
                                {"width", w},           {"height", h}};
    meshes_[slot] = std::move(mesh);
}

void Rig::clip(const std::string& slot, const std::string& bone, const std::vector<RigPoint>& polygon,
               const std::string& endSlot) {
    slots_.push_back({{"name", slot}, {"bone", bone}, {"attachment", slot}});
    ordered_json vertices = ordered_json::array();
    for (RigPoint p : polygon) {
        vertices.push_back(tidy(p.x));
        vertices.push_back(tidy(p.y));
    }
    // The count is in points while the list holds two numbers for each. The end slot is stored by
    // name without a check that it exists.
    attachments_[slot][slot] = {
        {"type", "clipping"}, {"end", endSlot}, {"vertexCount", polygon.size()}, {"vertices", vertices}};
}

void Rig::ik(const std::string& name, const std::string& parent, const std::string& child, const std::string& target,
             bool bendPositive) {
    // The order is the number of constraints added before, so they are numbered from 0 in the
    // order of the calls.
    ik_.push_back({{"name", name},
                   {"order", ik_.size()},
                   {"bones", {parent, child}},
                   {"target", target},
                   {"bendPositive", bendPositive}});
}

void Rig::rotate(const std::string& anim, const std::string& bone, const std::vector<std::pair<double, double>>& kv) {
    ordered_json keys = ordered_json::array();
    for (auto [t, v] : kv) {
        ordered_json k = keyAt(t);
        k["value"] = v;
        keys.push_back(k);
    }
    // Assigning replaces any earlier rotation of this bone in the animation. Keys stay in the
    // order given, so callers pass them by rising time.
    animations_[anim]["bones"][bone]["rotate"] = keys;
}

void Rig::translate(const std::string& anim, const std::string& bone,
                    const std::vector<std::tuple<double, double, double>>& kv) {
    ordered_json keys = ordered_json::array();
    for (auto [t, x, y] : kv) {
        ordered_json k = keyAt(t);
        k["x"] = x;
        k["y"] = y;
        keys.push_back(k);
    }
    animations_[anim]["bones"][bone]["translate"] = keys;
}

void Rig::scale(const std::string& anim, const std::string& bone,
                const std::vector<std::tuple<double, double, double>>& kv) {
    // Both kinds of timeline hold x and y keys, so translate() builds them and the result is then
    // filed under "scale".
    translate(anim, bone, kv);
    auto& timelines = animations_[anim]["bones"][bone];
    timelines["scale"] = timelines["translate"];
    timelines.erase("translate");
}

void Rig::deform(const std::string& anim, const std::string& slot,
                 const std::vector<std::pair<double, std::function<RigPoint(int, int)>>>& keys) {
    // Throws when the slot was not made by meshPart().
    const Mesh& mesh = meshes_.at(slot);
    ordered_json out = ordered_json::array();
    for (const auto& [t, offset] : keys) {
        ordered_json k = keyAt(t);
        ordered_json numbers = ordered_json::array();
        bool moves = false;
        for (int row = 0; row <= mesh.rows; ++row)
            for (int col = 0; col <= mesh.cols; ++col) {
                RigPoint d = offset(col, row);
                moves = moves || d.x != 0 || d.y != 0;
                // Each (bone, weight) entry of the vertex moves by the offset, in that bone's axes.
                for (const auto& [boneIndex, weight] : mesh.weights[static_cast<size_t>(row * (mesh.cols + 1) + col)]) {
                    // A vertex bound to two bones yields four numbers here. Each bone's copy moves
                    // by the full offset, so the blended vertex does too when the weights add up
                    // to 1.
                    const Bone& b = bones_[static_cast<size_t>(boneIndex)];
                    double det = b.a * b.d - b.b * b.c;
                    // An offset is a direction, so the bone's position plays no part: under a bone
                    // turned by 90 degrees, (0, 2) becomes (2, 0).
                    numbers.push_back(tidy((b.d * d.x - b.c * d.y) / det));
                    numbers.push_back(tidy((-b.b * d.x + b.a * d.y) / det));
                }
            }
        // A key without vertices stands for the undeformed mesh, so a list of zeros is not
        // written.
        if (moves) k["vertices"] = numbers;
        out.push_back(k);
    }
    // "default" has to match the skin named in json(); the slot comes twice because its attachment
    // has the same name.
    animations_[anim]["attachments"]["default"][slot][slot]["deform"] = out;
}

void Rig::drawOrder(const std::string& anim, const std::vector<std::tuple<double, std::string, int>>& keys) {
    ordered_json out = ordered_json::array();
    for (const auto& [t, slot, offset] : keys) {
        ordered_json k = keyAt(t);
        if (!slot.empty()) k["offsets"] = ordered_json::array({{{"slot", slot}, {"offset", offset}}});
        out.push_back(k);
    }
    animations_[anim]["drawOrder"] = out;
}

void Rig::eventKeys(const std::string& anim, const std::string& name, const std::vector<double>& times) {
    ordered_json out = ordered_json::array();
    for (double t : times) {
        ordered_json k = keyAt(t);
        k["name"] = name;
        out.push_back(k);
    }
    // Sets the whole list, so an animation keeps the event keys of the last call.
    animations_[anim]["events"] = out;
}

// Shelf packing into a page 1024 wide, 2 px apart.
int Rig::pack() {
    std::vector<Region*> order;
    for (auto& [n, r] : regions_) order.push_back(&r);
    // Tallest first, so a shelf's first region sets its height. Equal heights stay in the map's
    // name order, which makes repeated packing give the same places; write() depends on that.
    std::stable_sort(order.begin(), order.end(), [](Region* a, Region* b) { return a->h > b->h; });
    int x = 2, y = 2, shelf = 0;
    for (Region* r : order) {
        // Of three regions 500 wide, two fit at x=2 and x=504, and the third opens a new shelf. A
        // region may be at most 1020 wide to fit between the margins.
        if (x + r->w + 2 > 1024) {
            x = 2;
            y += shelf + 2;
            shelf = 0;
        }
        r->x = x;
        r->y = y;
        x += r->w + 2;
        shelf = std::max(shelf, r->h);
    }
    // Rounds the height up to a multiple of 4: a single shelf 25 high needs 29 and gets 32.
    return ((y + shelf + 2) + 3) / 4 * 4;
}

ordered_json Rig::json(ExportForm form) const {
    ordered_json j;
    bool v38 = form == ExportForm::V38;
    j["skeleton"] = {{"hash", "tb"},   {"spine", v38 ? "3.8.99" : "4.1.24"},
                     {"x", -600},      {"y", -700},
                     {"width", 1200},  {"height", 2800},
                     {"images", "./"}, {"audio", ""}};
    j["bones"] = boneJson_;
    j["slots"] = slots_;
    if (!ik_.empty()) j["ik"] = ik_;
    j["skins"] = ordered_json::array({{{"name", "default"}, {"attachments", attachments_}}});
    if (!events_.empty()) j["events"] = events_;
    // Works on a copy, so the rig keeps the 4.x spelling and can be exported in either form.
    ordered_json animations = animations_;
    if (v38) {
        // 3.8 spells rotations `angle` and keeps deforms in a map of their own.
        for (auto& [name, anim] : animations.items()) {
            if (anim.contains("bones"))
                for (auto& [bone, timelines] : anim["bones"].items())
                    if (timelines.contains("rotate"))
                        for (auto& key : timelines["rotate"]) {
                            key["angle"] = key["value"];
                            key.erase("value");
                        }
            if (!anim.contains("attachments")) continue;
            // Taken out before "deform" is added, because an ordered object keeps its members in a
            // vector that may move as it grows. A deform under attachments/default/arm/arm ends up
            // under deform/default/arm/arm.
            ordered_json nested = std::move(anim["attachments"]);
            anim.erase("attachments");
            for (auto& [skin, slots] : nested.items())
                for (auto& [slot, attachments] : slots.items())
                    for (auto& [attachment, timelines] : attachments.items())
                        anim["deform"][skin][slot][attachment] = timelines["deform"];
        }
    }
    j["animations"] = animations;
    return j;
}

std::string Rig::writePage(const std::string& name, const std::string& outDir, int density) {
    int pageH = pack();
    std::string pageName = name + ".png";

    // Page and positions are scaled by the same density, so one atlas describes every page: 1024 x
    // 32 becomes 2048 x 64 at density 2.
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024 * density, pageH * density);
    cairo_t* cr = cairo_create(page);
    for (auto& [n, r] : regions_) {
        // The canvas is measured in atlas pixels, so a painter sees the same size at every
        // density.
        Canvas c(r.w, r.h, density);
        r.paint(c);
        cairo_surface_flush(c.surface());
        cairo_set_source_surface(cr, c.surface(), r.x * density, r.y * density);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    bool ok = writePng(page, (fs::path(outDir) / pageName).string());
    cairo_surface_destroy(page);
    return ok ? "" : "cannot write " + pageName;
}

std::string Rig::write(const std::string& name, const std::string& outDir, ExportForm form) {
    if (std::string failed = writePage(name, outDir, 1); !failed.empty()) return failed;
    // Packs again just for the height; the regions have not changed since the page was drawn, so
    // their places still match it.
    int pageH = pack();
    std::string pageName = name + ".png";

    std::ofstream atlas(fs::path(outDir) / (name + ".atlas"));
    // The two forms differ in layout: 3.8 begins with a blank line and spells out each region's
    // fields, while 4.x gives its place and size in one "bounds" line. The numbers are page pixels
    // at density 1, unlike the skeleton units in the JSON.
    if (form == ExportForm::V38) {
        atlas << "\n"
              << pageName << "\nsize: 1024," << pageH << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
        for (auto& [n, r] : regions_)
            atlas << n << "\n  rotate: false\n  xy: " << r.x << ", " << r.y << "\n  size: " << r.w << ", " << r.h
                  << "\n  orig: " << r.w << ", " << r.h << "\n  offset: 0, 0\n  index: -1\n";
    } else {
        atlas << pageName << "\n\tsize: 1024, " << pageH << "\n\tfilter: Linear, Linear\n";
        for (auto& [n, r] : regions_)
            atlas << n << "\n\tbounds: " << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "\n";
    }
    if (!atlas) return "cannot write " + name + ".atlas";

    std::ofstream out(fs::path(outDir) / (name + ".json"));
    out << json(form).dump(1);
    return out ? "" : "cannot write " + name + ".json";
}

} // namespace tb::assetgen
