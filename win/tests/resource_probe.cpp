// A GUI-subsystem program that carries the version resource and icon of the
// real program; the tests read them back from this file and start it as a
// second process.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return 0;
}
