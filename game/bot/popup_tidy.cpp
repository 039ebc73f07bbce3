#include "engine/event/touch.h"
#include "game/bot/bot_strategy.h"
#include "game/core/trip_state.h"
#include "game/shell/grown_up_gate.h"
#include "game/shell/setting_panel.h"

using namespace tb;
using namespace bot_view;
using namespace bot_pace;

namespace {
// A popup flag outlives its popup by the closing's last 0.15 s; longer, and nothing will clear it.
constexpr int kStaleFlagFrames = 120;
constexpr int kTapsOnADeadPopup = 5;

bool grown(const Node* popup) { return shown(popup) && popup->getScaleX() > 0 && popup->getScaleY() > 0; }
} // namespace

bool Popup_Tidy::play(Scene* scene, Bot_Hands& hands, bool keepExit, std::string& waiting) {
    const auto& children = scene->getChildren();
    Setting_Panel* panel = children.empty() ? nullptr : panelOf(children.front());
    if (!panel) return false;
    auto answer = [&](Node* popup, Node* dim, Node* control, const char* what) {
        if (!still(popup) || !still(dim)) {
            waiting = "the popup to settle";
            return true;
        }
        if (Unanswered_Taps == kTapsOnADeadPopup) {
            // A child tries the back key on a popup that ignores its buttons.
            ++Unanswered_Taps;
            hands.key(KeyCode::Back, std::string("back: a popup that does not answer ") + what);
            hands.pause(kSettle);
            return true;
        }
        if (Unanswered_Taps > kTapsOnADeadPopup) {
            waiting = std::string("a popup that does not answer ") + what + " nor the back key";
            return true;
        }
        ++Unanswered_Taps;
        hands.pause(kLook);
        hands.tap(centreOf(control), what);
        hands.pause(kLook);
        return true;
    };
    if (panel->Setting_Open)
        return answer(panel->Setting_Popup, panel->Setting_Dim, panel->Close_Button, "close settings");
    if (panel->Exit_Open && !keepExit) return answer(panel->Exit_Popup, panel->Exit_Dim, panel->Exit_No, "exit no");
    if (panel->Gate_Open) return answer(panel->Gate->Card, panel->Gate->Dim, panel->Gate->Close_Button, "close gate");
    Unanswered_Taps = 0;

    const bool stale =
        PopupOpen && !grown(panel->Setting_Popup) && !grown(panel->Exit_Popup) && !grown(panel->Gate->Card);
    Flag_Without_Popup_Frames = stale ? Flag_Without_Popup_Frames + 1 : 0;
    if (!stale) return false;
    if (Flag_Without_Popup_Frames < kStaleFlagFrames) {
        waiting = "the popup flag to clear";
        return true;
    }
    Flag_Without_Popup_Frames = 0;
    hands.key(KeyCode::Back, "back: a popup flag with no popup");
    hands.pause(kSettle);
    return true;
}
