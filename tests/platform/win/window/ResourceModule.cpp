// A loadable library that carries resources of its own, for the resource
// tests: a library's pictures come from its own file.
extern "C" __attribute__((visibility("default"))) int ResourceModuleMark()
{
    return 1;
}
