#pragma once
// The application object, the top of the game: the one-time start-up and the reaction to going to the background
// and coming back.

class AppDelegate {
public:
    // Runs once the window (or the headless surface) exists; always succeeds.
    bool applicationDidFinishLaunching();
    // Background: the frame loop stops. Music and effects keep their state.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
};
