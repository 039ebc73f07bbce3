#pragma once
// Registry of picture painters: the first word of a picture's recipe names one of them.
#include "tools/assetgen/src/canvas.h"
#include "tools/assetgen/src/manifest.h"

#include <functional>
#include <map>
#include <string>

namespace tb::assetgen {

using PaintFn = std::function<void(Canvas&, const Recipe&)>;

class Painters {
public:
    void add(const std::string& id, PaintFn fn) { fns_[id] = std::move(fn); }
    const PaintFn* find(const std::string& id) const {
        auto it = fns_.find(id);
        return it == fns_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, PaintFn> fns_;
};

// One registration function per part of the mall; all of them fill the same registry.
void registerShellPainters(Painters& p);
void registerHubPainters(Painters& p);
void registerCheckoutPainters(Painters& p);
void registerKitchenPainters(Painters& p);
void registerCandyPainters(Painters& p);
void registerDressupPainters(Painters& p);
void registerMarketPainters(Painters& p);
void registerToyPainters(Painters& p);
void registerTruckPainters(Painters& p);

const Painters& allPainters();

} // namespace tb::assetgen
