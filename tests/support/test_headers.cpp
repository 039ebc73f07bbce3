// Only here so the shared precompiled test headers have a target to be built for.
