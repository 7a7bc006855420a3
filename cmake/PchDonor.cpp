// Compiled only so that its target precompiles the headers the others reuse.
