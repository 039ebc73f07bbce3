#pragma once
// Who plays a run besides (or instead of) a person, as the command line asks: the autoplay bot,
// the monkey, the invariant checker and the trip count, started together once the first scene
// runs, and the exit status they leave.

namespace tb {
struct RunOptions;
}

// Call after the game's start-up has run its first scene.
void Start_Play_Session(const tb::RunOptions& options);
// Lets go of the running scenes (between tests).
void Stop_Play_Session();
// 3 when an invariant broke during the run, else 0.
int Play_Session_Status();
