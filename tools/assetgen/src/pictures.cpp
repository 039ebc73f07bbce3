#include "tools/assetgen/src/painters.h"
#include "tools/assetgen/src/producers.h"

#include <filesystem>

namespace tb::assetgen {

const Painters& allPainters() {
  static const Painters painters = [] {
    Painters p;
    registerShellPainters(p);
    registerHubPainters(p);
    registerCheckoutPainters(p);
    registerKitchenPainters(p);
    registerCandyPainters(p);
    registerDressupPainters(p);
    registerMarketPainters(p);
    registerToyPainters(p);
    registerTruckPainters(p);
    return p;
  }();
  return painters;
}

std::string makePicture(const ManifestEntry& e, const std::string& outDir) {
  // "scene id=x" pictures are painted by "scene:x", so every backdrop has its own painter.
  std::string id = e.recipe.id == "scene" ? "scene:" + e.recipe.get("id") : e.recipe.id;
  const PaintFn* paint = allPainters().find(id);
  if (!paint) return "no painter named '" + id + "' (manifest line " + std::to_string(e.line) + ")";
  Canvas canvas(e.width, e.height);
  (*paint)(canvas, e.recipe);
  std::string path = (std::filesystem::path(outDir) / e.name).string();
  if (!canvas.savePng(path)) return "cannot write " + path;
  return "";
}

} // namespace tb::assetgen
