/* The generator of Microsoft's C library (msvcrt.dll), which the Windows builds of the plug-in
   and of the test host share. Preloaded into the Linux reference render (LD_PRELOAD), it
   stands in for glibc's rand() and srand() there, in the host and in the plug-in alike, so
   that the same seed gives the persons the same start phases on both systems. */

#include <stdlib.h>

static unsigned int state = 1;

void srand (unsigned int seed)
{
    state = seed;
}

int rand (void)
{
    state = state * 214013u + 2531011u;
    return (int) ((state >> 16) & 0x7fff);
}
