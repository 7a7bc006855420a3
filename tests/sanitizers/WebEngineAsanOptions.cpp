// Linked only into sanitizer builds of tests that run the web engine. The engine's own code
// frees some objects with a sized delete of a base class (inside QtWebEngineCore, on closing a
// page), which AddressSanitizer reports as a new/delete type mismatch. That one check is off in
// those processes only; every other report still ends them, and ASAN_OPTIONS still applies.
extern "C" const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
