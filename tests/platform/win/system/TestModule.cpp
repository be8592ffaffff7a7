// A loadable library for the dynamic-library tests: one exported entry and
// one that stays hidden.
extern "C" __attribute__((visibility("default"))) int WinTestModuleAnswer()
{
    return 42;
}

extern "C" int WinTestModuleHidden()
{
    return 7;
}
