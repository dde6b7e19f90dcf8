// peak-rss COMMAND [ARG...]: runs the command, waits for it, and prints its peak resident
// memory in KiB on stdout (its exit status is this program's, 127 when it cannot start).
//
// A process started straight from a large one carries that one's peak into its own: Linux
// keeps the larger of the two across exec. So the benchmarks start the game through this
// small program, whose peak is below the game's, to read the game's own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: peak-rss COMMAND [ARG...]\n");
        return 2;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return 127;
    std::printf("%ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}
