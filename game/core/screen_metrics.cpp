/*
 * Derives the scales and gaps that fit a 1136 by 640 layout to the screen's shape.
 */
#include "game/core/screen_metrics.h"

tb::Size Device_SIZE{0, 0};
float Max_ScaleX = 1.0f;
float Max_ScaleY = 1.0f;
float Max_Gap_WIDTH = 0;
float Max_Gap_HEIGHT = 0;

void Compute_Screen_Metrics(float width, float height) {
    Device_SIZE = {width, height};
    Max_ScaleX = 1.0f;
    Max_ScaleY = 1.0f;
    // Single precision throughout, as the scenes' layouts were tuned with it.
    float scaleX = (height * 1136.0f) / (width * 640.0f);
    // Taller than the layout: 1024 by 768 gives 1.33, so Y shrinks to 0.75 and X stays 1.
    if (scaleX > 1.0f) {
        Max_ScaleY = 1.0f / scaleX;
        scaleX = 1.0f;
    }
    Max_ScaleX = scaleX;
    // Half the extra layout height, for each edge: about 106 at 1024 by 768.
    Max_Gap_HEIGHT = (1.0f / Max_ScaleY - 1.0f) * 640.0f * 0.5f;
    Max_Gap_WIDTH = (1.0f / Max_ScaleX - 1.0f) * 1136.0f * 0.5f;
}
