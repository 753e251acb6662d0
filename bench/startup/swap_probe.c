/* Preloaded into a program by the start-up benchmark: after each SDL_GL_SwapWindow it writes "swap NS\n"
 * (CLOCK_MONOTONIC nanoseconds) to the descriptor named by OSTRILON_SWAP_FD, then returns. The program is
 * not changed; the benchmark learns when each frame reached the screen. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef void (*SwapFn)(void*);

void SDL_GL_SwapWindow(void* window) {
    static SwapFn real = NULL;
    static int fd = -2;
    if (!real) real = (SwapFn)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (fd == -2) {
        const char* name = getenv("OSTRILON_SWAP_FD");
        fd = name ? atoi(name) : -1;
    }
    if (real) real(window);
    if (fd >= 0) {
        struct timespec t;
        clock_gettime(CLOCK_MONOTONIC, &t);
        char line[64];
        int n = snprintf(line, sizeof line, "swap %lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
        if (n > 0 && write(fd, line, (size_t)n) < 0) fd = -1;
    }
}
