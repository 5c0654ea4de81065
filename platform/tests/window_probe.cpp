// A program linked against Xlib, for the program kind test.
#include <X11/Xlib.h>

int main() { return XOpenDisplay(nullptr) == nullptr ? 1 : 0; }
