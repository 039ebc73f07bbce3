#pragma once
// How the device's screen differs from the 1136 x 640 design space. Written once at start-up,
// read by every scene: a scene scales its root by (Max_ScaleX, Max_ScaleY) about the design
// centre and moves edge-hugging elements outwards by the gaps.

#include "engine/base/geometry.h"

extern tb::Size Device_SIZE;
extern float Max_ScaleX;
extern float Max_ScaleY;
extern float Max_Gap_WIDTH;
extern float Max_Gap_HEIGHT;

// Fills the five globals from a window of width x height pixels.
void Compute_Screen_Metrics(float width, float height);
