#pragma once
// The start-up's analytics step. Inside a Java VM (the app) screens and events go on to the
// app's analytics class over JNI (see jni_analytics.h; the class path is the setting
// "Bridge_Analytics_Class"); on the desktop they stay in the trace.

void startAnalytics();
