// Returns a constant 1, whichever module it is built into.
int TestModuleMarker() { return 1; }
