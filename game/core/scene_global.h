#pragma once
// A part of a scene shown through one of the game's globals (an activity's BV_Hand, the hub's
// Lvl_Stn, the title's MS_STN). The build shows the part at once, each entrance shows it again,
// and when the scene goes it hands the global back as it found it if the global still shows its
// part: a copy the director built but dropped never leaves the global pointing at what it frees,
// nor takes the running copy's parts away from it.

template <class Part> class Scene_Global {
public:
    Scene_Global() = default;
    Scene_Global(const Scene_Global&) = delete;
    Scene_Global& operator=(const Scene_Global&) = delete;
    ~Scene_Global() {
        if (Global && *Global == Own) *Global = Before;
    }

    void Bind(Part** global, Part* own) {
        Global = global;
        Own = own;
        Before = *global;
        *global = own;
    }
    void Show() const {
        if (Global) *Global = Own;
    }

private:
    Part** Global = nullptr;
    Part* Own = nullptr;
    Part* Before = nullptr;
};
